#pragma once

#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "core/Dictionary.h"
#include "data/config/GameDataSet.h"
#include "data/config/ShopRecords.h"

namespace platform {

// The store catalogue: the product rows of the configuration by product id, in the order
// they were added.
class ProductDataCollection {
public:
    using ProductMap = core::Dictionary<std::string, data::RecordPtr<data::ProductData>>;

    // Adds the row under its productID. A second row with the same id is an error of the
    // table: it is logged ("Duplicate product ID {0}") and the first row stays. Returns
    // whether the row was added (no row adds nothing).
    bool AddProductData(data::RecordPtr<data::ProductData> data);
    // Adds every row of the table set's product index, in table order; the number added.
    int32_t AddProductTable(const data::GameDataSet& gameData);

    // The row, or nullptr after the warning "Invalid product ID {0}".
    data::RecordPtr<data::ProductData> GetProductDataByProductID(
        const std::string& productID) const;
    // The first row whose appleAppStoreID is the argument, or nullptr after the same
    // warning with the argument.
    data::RecordPtr<data::ProductData> GetProductDataByIOSProductID(
        const std::string& productIOSID) const;

    const ProductMap& Products() const { return products; }
    int32_t Count() const { return products.Count(); }

private:
    ProductMap products;
};

// What the store back ends look products up with: the row of the catalogue they were set up
// with, or nullptr after the warning "Invalid product ID {0}" (also when they have no
// catalogue yet).
data::RecordPtr<data::ProductData> FindProduct(const ProductDataCollection* products,
                                               const std::string& productID);
// The product's default price; 0 for an unknown product.
core::Decimal DefaultPriceOf(const ProductDataCollection* products, const std::string& productID);

}  // namespace platform
