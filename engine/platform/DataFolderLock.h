// DataFolderLock: one program at a time writes a data folder. Two games on one folder would each
// write their own copy of the player's coins and settings, and one's saves would undo the
// other's; so the game takes this lock before it writes anything and holds it to exit.
//
//   std::string error;
//   auto lock = engine::DataFolderLock::Take(engine::PersistentDataPath(), error);
//   if (!lock) { std::fputs((error + "\n").c_str(), stderr); return 1; }
//
// The lock is a FileLock on `<folder>/instance.lock`; a program that dies releases it. Once it is
// held, the temporaries that killed writes left in the folder (`*.tmp-*`, AtomicFile.h) are
// removed: no other program can be filling one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/FileLock.h"

namespace engine {

class DataFolderLock {
public:
    // nullopt, with one line in `error` ("Skidway is already running with the data folder …"
    // when another program holds it), when the folder is not this program's to write.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                              std::string& error);

private:
    explicit DataFolderLock(FileLock lock) : lock_(std::move(lock)) {}
    FileLock lock_;
};

}  // namespace engine
