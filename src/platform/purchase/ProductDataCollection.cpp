#include "platform/purchase/ProductDataCollection.h"

#include <utility>

#include "core/Format.h"
#include "engine/system/Log.h"

namespace platform {

namespace {

void WarnInvalid(const std::string& id) {
    engine::Log::Warning(core::Format("Invalid product ID {0}", id));
}

}  // namespace

bool ProductDataCollection::AddProductData(data::RecordPtr<data::ProductData> data) {
    if (!data)
        return false;
    const std::string id = data->productID;
    if (!products.TryAdd(id, std::move(data))) {
        engine::Log::Error(core::Format("Duplicate product ID {0}", id));
        return false;
    }
    return true;
}

int32_t ProductDataCollection::AddProductTable(const data::GameDataSet& gameData) {
    int32_t added = 0;
    for (const auto& [id, row] : gameData.productDataDictionary) {
        if (AddProductData(row))
            ++added;
    }
    return added;
}

data::RecordPtr<data::ProductData> ProductDataCollection::GetProductDataByProductID(
    const std::string& productID) const {
    if (const auto* found = products.Find(productID))
        return *found;
    WarnInvalid(productID);
    return nullptr;
}

data::RecordPtr<data::ProductData> ProductDataCollection::GetProductDataByIOSProductID(
    const std::string& productIOSID) const {
    for (const auto& [id, row] : products) {
        if (row->appleAppStoreID == productIOSID)
            return row;
    }
    WarnInvalid(productIOSID);
    return nullptr;
}

data::RecordPtr<data::ProductData> FindProduct(const ProductDataCollection* products,
                                               const std::string& productID) {
    if (!products) {
        WarnInvalid(productID);
        return nullptr;
    }
    return products->GetProductDataByProductID(productID);
}

core::Decimal DefaultPriceOf(const ProductDataCollection* products, const std::string& productID) {
    const auto product = FindProduct(products, productID);
    return product ? product->defaultPrice : core::Decimal::Zero;
}

}  // namespace platform
