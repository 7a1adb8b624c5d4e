// The Nesting Configuration command: the configuration dialog and what follows from a changed
// configuration (grid columns, KVL bins, MZR mode, the NC file extension).
#pragma once

namespace talmiro::app {

class Application;

void NestingConfigurationCommand(Application& app);

}  // namespace talmiro::app
