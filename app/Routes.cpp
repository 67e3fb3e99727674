#include "library/Routes.h"

namespace fair::routes {

Scene* splash()
{
    return map();
}

Scene* goodbye()
{
    return map();
}

Scene* menu()
{
    return map();
}

Scene* map()
{
    return make<Scene>();
}

Scene* moreApps()
{
    return map();
}

Scene* ticketBooth()
{
    return map();
}

Scene* starShop()
{
    return map();
}

Scene* attraction(int)
{
    return map();
}

} // namespace fair::routes
