#pragma once

namespace qh {

// The page keeps the data folder in the browser's storage (IndexedDB). After a file there has
// been written, this copies the folder into that storage in the background; any thread may call it.
void SaveBrowserStorage();

}  // namespace qh
