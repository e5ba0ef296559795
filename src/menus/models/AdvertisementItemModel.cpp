#include "menus/models/AdvertisementItemModel.h"

#include <utility>

#include "data/config/GameDataSet.h"

namespace menus {

AdvertisementItemModel::AdvertisementItemModel(const std::string& itemID)
    : nestData(data::GameDataSet::Instance().GetAdvertisementItemData(itemID)) {}

AdvertisementItemModel::AdvertisementItemModel(data::AdCategory itemCategory)
    : nestData(data::GameDataSet::Instance().GetAdvertisementItemData(itemCategory)) {}

AdvertisementItemModel::~AdvertisementItemModel() {
    if (following_)
        nestState->RemovePropertyChanged({this, &AdvertisementItemModel::OnStatePropertyChanged});
}

void AdvertisementItemModel::SetItemState(std::shared_ptr<data::AdvertisementItemState> msg) {
    if (!msg)
        return;
    if (following_)
        nestState->RemovePropertyChanged({this, &AdvertisementItemModel::OnStatePropertyChanged});
    nestState = std::move(msg);
    nestState->AddPropertyChanged({this, &AdvertisementItemModel::OnStatePropertyChanged});
    following_ = true;
    NotifyAllPropertiesChanged();
}

void AdvertisementItemModel::SetCountDownFormat(std::string value) {
    if (!SetProperty(countDownFormat, std::move(value), "CountDownFormat"))
        return;
    // Kept from the design: a name no property answers yet.
    NotifyPropertyChanged("FormatDescription");
}

void AdvertisementItemModel::OnStatePropertyChanged(core::Reflected*, binding::PropertyName name) {
    if (name.IsNone() || name.Text() != "ItemState")
        return;
    NotifyPropertyChanged("CanViewAd");
    NotifyPropertyChanged("IsCountDown");
    // Kept from the design: a name no property answers yet.
    NotifyPropertyChanged("CanClaim");
}

}  // namespace menus
