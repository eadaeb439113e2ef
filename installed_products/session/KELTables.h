// The names of the product database's tables and columns that the
// communicator's queries and edits read and write (their definitions are the
// schema's, schema/KELDbSchemaStatements.cpp).
#pragma once

namespace KELWrapper {

inline constexpr const char* kProductInstallationTable = "product_installation_info";
inline constexpr const char* kPackageInstallationTable = "package_installation_info";
inline constexpr const char* kProductMetaTable = "product_installation_meta_info";
inline constexpr const char* kPackageMetaTable = "package_installation_meta_info";
// In a row the product named by VEXCode, ProductVersion and ProcessorFamily
// is the one depended on; the Referencing columns name the product that
// depends on it.
inline constexpr const char* kProductReferenceTable = "product_reference_info";
// A row says that the named product contains the named package.
inline constexpr const char* kPackageReferenceTable = "Package_reference_info";

inline constexpr const char* kColumnCode = "VEXCode";
inline constexpr const char* kColumnVersion = "ProductVersion";
inline constexpr const char* kColumnFamily = "ProcessorFamily";
inline constexpr const char* kColumnStatus = "Status";
inline constexpr const char* kColumnPackageName = "PackageName";
inline constexpr const char* kColumnPackageVersion = "PackageVersion";
inline constexpr const char* kColumnKey = "Key";
inline constexpr const char* kColumnValue = "Value";
inline constexpr const char* kColumnType = "Type";
inline constexpr const char* kColumnReferencingCode = "ReferencingVEXCode";
inline constexpr const char* kColumnReferencingVersion = "ReferencingProductVersion";
inline constexpr const char* kColumnReferencingFamily = "ReferencingProcessorFamily";

}  // namespace KELWrapper
