/*
 * Registers the container types of the configuration tables with TableType, in one function that
 * may be called repeatedly.
 */
#include "data/config/ConfigContainers.h"

#include "data/config/TableType.h"

namespace data {

void RegisterConfigTableTypes() {
    // The lambda runs as the initialiser of a local static, so the registrations happen once, on
    // the first call, and concurrent callers wait until they finish. A container type added to
    // this set needs its own line here; the returned true just gives the static something to hold.
    static const bool registered = [] {
        TableType::Register<AINameContainer>();
        TableType::Register<KPIContainer>();
        TableType::Register<CurrencyItemContainer>();
        TableType::Register<CharacterItemContainer>();
        TableType::Register<LevelContainer>();
        TableType::Register<FragmentItemContainer>();
        TableType::Register<PackageItemContainer>();
        TableType::Register<AdvertisementContainer>();
        TableType::Register<ShopItemContainer>();
        TableType::Register<ProductContainer>();
        TableType::Register<AvatarMissionContainer>();
        TableType::Register<DailyRewardContainer>();
        TableType::Register<MissionContainer>();
        TableType::Register<LadderTournamentContainer>();
        TableType::Register<PlayerLevelDataContainer>();
        TableType::Register<PlayerLevelItemContainer>();
        TableType::Register<GachaBoxDataContainer>();
        TableType::Register<GachaBoxTypeContainer>();
        TableType::Register<LuckyPlateContainer>();
        return true;
    }();
    (void)registered;
}

}  // namespace data
