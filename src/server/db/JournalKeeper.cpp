/*
 * Guards files against a journal that SQLite would play back into a state that is then refused.
 * judge must run before SQLite opens the file, as it copies the bytes into memory while they are
 * untouched. After a refusal putBack writes them back, and blame comes last because it always
 * throws.
 */
#include "server/db/JournalKeeper.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/FileUtils.h"
#include "server/db/DbFile.h"
#include "server/db/RollbackJournal.h"

namespace server {

void JournalKeeper::judge(const std::filesystem::path& file, const std::vector<std::string>& sharers) {
    DbFile::refuseLog(file);
    const RollbackJournal journal(file, sharers);
    if (journal.effect() == RollbackJournal::Effect::Foreign) {
        DbFile::refuse(RollbackJournal::pathOf(file), journal.reason(), journal.told(), FileRefusal::TakeAway);
    }
    // Without a playback that changes the file there is nothing to restore, so nothing is copied.
    if (journal.effect() != RollbackJournal::Effect::UndoCommit) return;
    for (const auto& kept : {file, RollbackJournal::pathOf(file), journal.superJournal()}) {
        // An empty path, when no shared journal was found, and a file that cannot be read are left
        // out, so putBack does not write them.
        if (const auto content = kept.empty() ? std::nullopt : engine::readFile(kept)) bytes[kept] = *content;
    }
}

void JournalKeeper::putBack() const {
    for (const auto& [path, content] : bytes) engine::replaceFile(path, content);
}

void JournalKeeper::blame(const FileRefusal& refusal) const {
    std::optional<std::filesystem::path> journal;
    // The refused file's own journal wins wherever it stands in the map; failing that, the first
    // journal by path is named. With item.db-journal and player.db-journal kept, a refusal of
    // player.db picks the item's first and then replaces it.
    for (const auto& [path, content] : bytes) {
        if (path == RollbackJournal::pathOf(refusal.file())) journal = path;
        if (!journal && path.string().ends_with("-journal")) journal = path;
    }
    if (!journal) throw refusal;
    throw FileRefusal(*journal,
                      fmt::format("it is left by a save that was cut short, and played back it leaves {} so: {}",
                                  refusal.file().filename().string(), refusal.reason()),
                      fmt::format("{} 是一次没有完成的保存留下的日志。按它恢复存档之后：{}",
                                  journal->filename().string(), refusal.told()),
                      FileRefusal::TakeAway);
}

void checkLoneFile(const std::filesystem::path& file) {
    JournalKeeper kept;
    kept.judge(file, {file.filename().string()});
    std::error_code unknown;
    const auto size = std::filesystem::file_size(file, unknown);
    // A file whose size cannot be read, such as one not made yet, passes without being opened.
    if (unknown) return;
    if (size == 0) {
        DbFile::refuse(file, "it is empty, and it held all that was served from it",
                       "这个文件是空的，可它本该存着后台的全部玩家。",
                       "把这个文件从备份中放回原处，再启动。要开一个全新的后台，就先把这个空文件移走。");
    }
    try {
        // Opening is the whole check, and the connection is gone again before the handler rewrites
        // the files.
        DbFile opened(file);
    } catch (const FileRefusal& refusal) {
        kept.putBack();
        kept.blame(refusal);
    }
}

} // namespace server
