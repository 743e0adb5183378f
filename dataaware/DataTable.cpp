#include "dataaware/DataTable.h"

struct DataTable::Impl
{
};

DataTable::~DataTable() = default;
