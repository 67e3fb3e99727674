#include "engine/java/Table.h"

namespace engine::java {
namespace {

std::vector<const Table*>& newestFirst()
{
    static std::vector<const Table*> tables;
    return tables;
}

} // namespace

Table::Table()
{
    newestFirst().insert(newestFirst().begin(), this);
}

Table::~Table()
{
    std::erase(newestFirst(), this);
}

std::optional<Value> Table::call(const Method& method, const Arguments& arguments)
{
    const std::string signature = method.signature();
    for (const Table* table : newestFirst())
        if (const auto found = table->methods_.find(signature); found != table->methods_.end())
            return found->second(arguments);
    return std::nullopt;
}

} // namespace engine::java
