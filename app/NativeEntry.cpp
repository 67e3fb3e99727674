/*
 * Logs the native entry call and creates the application, which a static pointer keeps.
 */
#include "app/FunFairApp.h"
#include "engine/base/Log.h"

#include <memory>

namespace {

std::unique_ptr<fair::FunFairApp> application;

} // namespace

void nativeEntry(JNIEnv_*)
{
    engine::logLine("main: %s", __func__);
    application = std::make_unique<fair::FunFairApp>();
}
