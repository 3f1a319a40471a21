#pragma once

namespace qh {

class SettingsStore;

// Writes the first-run defaults unless "1stTimeInGame" says they were written before.
void RunFirstTimeInit(SettingsStore& store);

}  // namespace qh
