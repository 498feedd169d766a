#include "server/db/RollbackJournal.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "engine/core/FileUtils.h"
#include "server/db/DbFile.h"

namespace server {
namespace {

constexpr std::string_view Magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
/// In the header: the magic, the number of records, the checksums' seed, the pages before the commit, the sector
/// size by which headers are spaced, and the page size.
constexpr std::size_t HeaderFields = 28;
/// A header whose record count is this was written without syncing, and its records fill the rest of the journal.
constexpr std::uint32_t UnsyncedCount = 0xffffffff;
/// The page that holds the lock bytes, which no journal record may name.
constexpr std::uint32_t LockOffset = 0x40000000;
/// Where the change counter lies in the file's header; each commit raises it by one.
constexpr std::size_t ChangeCounter = 24;
constexpr std::uint32_t SmallestPage = 512;
constexpr std::uint32_t SmallestSector = 32;
constexpr std::uint32_t LargestUnit = 65536;

std::optional<std::uint32_t> bigEndian(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isUnit(std::uint32_t size, std::uint32_t smallest) {
    return size >= smallest && size <= LargestUnit && std::has_single_bit(size);
}

/// The journal's own check of a record, which SQLite counts from every 200th byte of the page.
std::uint32_t checksum(std::uint32_t seed, std::string_view page) {
    for (auto i = static_cast<std::ptrdiff_t>(page.size()) - 200; i > 0; i -= 200) {
        seed += static_cast<unsigned char>(page[i]);
    }
    return seed;
}

/// The name of the journal that a commit across several files shared, kept at the end of each file's journal.
std::string superJournalNamed(std::string_view journal) {
    constexpr std::size_t Trailer = 16;
    if (journal.size() < Trailer || journal.substr(journal.size() - Magic.size()) != Magic) return {};
    const std::uint32_t length = *bigEndian(journal, journal.size() - Trailer);
    std::uint32_t sum = *bigEndian(journal, journal.size() - Trailer + 4);
    if (length == 0 || length > journal.size() - Trailer) return {};
    const std::string_view name = journal.substr(journal.size() - Trailer - length, length);
    for (const char byte : name) sum -= static_cast<std::uint32_t>(static_cast<signed char>(byte));
    return sum == 0 ? std::string(name) : std::string();
}

} // namespace

std::filesystem::path RollbackJournal::pathOf(const std::filesystem::path& file) {
    return std::filesystem::path(file) += "-journal";
}

RollbackJournal::RollbackJournal(const std::filesystem::path& file, const std::vector<std::string>& sharers)
    : file_(file), sharers_(sharers) {
    const auto journal = engine::readFile(pathOf(file));
    const auto content = engine::readFile(file);
    // SQLite plays back neither an empty journal or one whose header it had not yet written, nor one beside an
    // empty file.
    if (!journal || journal->empty() || (*journal)[0] == 0 || !content || content->empty()) return;
    effect_ = judge(*journal, *content);
}

RollbackJournal::Effect RollbackJournal::foreign(std::string reason, std::string told) {
    reason_ = std::move(reason);
    told_ = std::move(told);
    return Effect::Foreign;
}

bool RollbackJournal::isShared(const std::filesystem::path& superJournal) const {
    // SQLite names it after the commit's first file, followed by "-mj" and nine hexadecimal digits.
    constexpr std::string_view Mark = "-mj";
    constexpr std::size_t Digits = 9;
    const auto beside = std::filesystem::absolute(file_).lexically_normal().parent_path();
    if (std::filesystem::absolute(superJournal).lexically_normal().parent_path() != beside) return false;
    const std::string name = superJournal.filename().string();
    return std::ranges::any_of(sharers_, [&](const std::string& sharer) {
        const std::string_view rest = std::string_view(name).substr(std::min(name.size(), sharer.size()));
        return name.starts_with(sharer) && rest.size() == Mark.size() + Digits && rest.starts_with(Mark) &&
               rest.substr(Mark.size()).find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
    });
}

RollbackJournal::Effect RollbackJournal::judge(const std::string& journal, const std::string& file) {
    const std::string name = file_.filename().string();
    const std::string journalName = pathOf(file_).filename().string();
    // A commit across several files is undone only while the journal that they shared is there, and SQLite deletes
    // that once it has undone it: it reads the name before the journal's header.
    if (const std::string super = superJournalNamed(journal); !super.empty()) {
        if (!isShared(super)) {
            return foreign(
                fmt::format("it names {} as the journal of its commit, which is none of this save's, and "
                            "SQLite would delete that file",
                            super),
                fmt::format("{} 指向存档之外的文件 {}：打开存档时，SQLite 会把那个文件删掉。", journalName, super));
        }
        std::error_code unknown;
        if (!std::filesystem::exists(super, unknown)) return Effect::None;
        superJournal_ = super;
    }
    if (journal.size() < HeaderFields || std::string_view(journal).substr(0, Magic.size()) != Magic) {
        return Effect::None;
    }
    const std::uint32_t pageSize = *bigEndian(journal, 24);
    const std::uint32_t sectorSize = *bigEndian(journal, 20);
    const std::uint32_t pagesBefore = *bigEndian(journal, 16);
    if (!isUnit(pageSize, SmallestPage) || !isUnit(sectorSize, SmallestSector)) {
        return foreign("it cannot be read as a journal",
                       fmt::format("{} 读不出来，不像是 {} 的日志。", journalName, name));
    }

    // Played back in thought: the file is cut or grown to its size before the commit, and the records, each up to
    // the first that is not whole, write back pages.
    const std::size_t recordSize = pageSize + 8;
    const std::uint32_t lockPage = LockOffset / pageSize + 1;
    bool changes = file.size() != std::size_t{pagesBefore} * pageSize;
    std::optional<std::string_view> firstPage;
    std::size_t offset = 0;
    for (bool firstHeader = true; offset + sectorSize <= journal.size(); firstHeader = false) {
        const std::string_view header = std::string_view(journal).substr(offset, HeaderFields);
        if (header.substr(0, Magic.size()) != Magic) break;
        std::uint32_t records = *bigEndian(header, 8);
        const std::uint32_t seed = *bigEndian(header, 12);
        if (firstHeader && records == UnsyncedCount) records = (journal.size() - sectorSize) / recordSize;
        offset += sectorSize;
        for (std::uint32_t record = 0; record < records; ++record, offset += recordSize) {
            const bool whole = offset + recordSize <= journal.size();
            const std::uint32_t pageNumber = whole ? *bigEndian(journal, offset) : 0;
            const std::string_view page = whole ? std::string_view(journal).substr(offset + 4, pageSize) : "";
            if (pageNumber == 0 || pageNumber == lockPage ||
                checksum(seed, page) != *bigEndian(journal, offset + 4 + pageSize)) {
                offset = journal.size();
                break;
            }
            if (pageNumber > pagesBefore) continue;
            if (pageNumber == 1) firstPage = page;
            const std::size_t at = std::size_t{pageNumber - 1} * pageSize;
            changes = changes || at + pageSize > file.size() || std::string_view(file).substr(at, pageSize) != page;
        }
        offset = (offset + sectorSize - 1) / sectorSize * sectorSize;
    }
    if (!changes) return Effect::None;

    // Each file bears a number of its own, which no commit changes once it is drawn; a file from before it has none.
    const auto mark = bigEndian(file, DbFile::MarkOffset);
    const auto markBefore = firstPage ? bigEndian(*firstPage, DbFile::MarkOffset) : std::nullopt;
    if (markBefore && *markBefore != 0 && markBefore != mark) {
        return foreign("it is the journal of another file",
                       fmt::format("{} 是别的文件的日志，不属于 {}：放回它会把别的存档写进来。", journalName, name));
    }

    // A commit writes the first page, with the change counter raised by one, before any other. A file that was new
    // at the commit's start had none, and the commit gave it the counter 1.
    const auto counter = bigEndian(file, ChangeCounter);
    const auto before = pagesBefore == 0 ? std::optional<std::uint32_t>(0)
                        : firstPage      ? bigEndian(*firstPage, ChangeCounter)
                                         : std::nullopt;
    if (counter && before && *counter == *before + 1) return Effect::UndoCommit;
    return foreign(
        "it does not undo the file's last commit, and playing it back would write another state into it",
        fmt::format("{} 不是 {} 最后一次保存留下的日志：打开存档会用它把另一个状态写进 {}。", journalName, name, name));
}

} // namespace server
