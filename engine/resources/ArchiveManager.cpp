/*
 * Finds the archive that serves an asset path and reads entries out of it. A path's first folder
 * names the archive, which is opened on first use and then kept, with its directory in memory and
 * its stream open. Reading, existence tests and listings all go through SelectArchive, so they
 * agree on which archive answers. Reading an entry moves the archive's one stream, while lookups
 * and listings need only the directory. FindFirst must come before FindNext, since the two share a
 * single cursor.
 */
#include "engine/resources/ArchiveManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "platform/LooseFiles.h"

// Set by the manager's constructor and null while there is none; ArchiveFile::Open reads it.
CArchiveManager* gArchiveManager = nullptr;

namespace {

// 133 KB a read: few reads, each parsed before it leaves the caches.
constexpr std::size_t kArchiveRecordsPerRead = 256;

// A path without a backslash is its own first component, as npos is clamped to the size. A path
// that starts with a backslash gives an empty one.
std::u16string_view FirstComponent(std::u16string_view path) {
  return path.substr(0, std::min(path.find(u'\\'), path.size()));
}

// An archive name comes from data: it must name a plain file in the data folder.
bool IsSafeArchiveName(std::u16string_view name) {
  return !name.empty() && name.find(u'/') == std::u16string_view::npos &&
         name.find(u':') == std::u16string_view::npos && name.find(u"..") == std::u16string_view::npos &&
         name.find(u'\0') == std::u16string_view::npos;
}

template <typename T>
bool ReadExact(std::ifstream& file, T& value) {
  // The count of bytes decides, so a file that ends inside the value gives false.
  file.read(reinterpret_cast<char*>(&value), sizeof(T));
  return file.gcount() == static_cast<std::streamsize>(sizeof(T));
}

}  // namespace

CArchiveManager::CArchiveManager(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
  // The manager built last is the one the program uses.
  gArchiveManager = this;
}

CArchiveManager::~CArchiveManager() {
  // A manager that a later one has replaced must not clear the later one's pointer.
  if (gArchiveManager == this) {
    gArchiveManager = nullptr;
  }
}

// Gives null on failure and lists the archive only once its whole directory is read. It does not
// look for an archive already open under that name; SelectArchive does that first.
DataArchive* CArchiveManager::OpenArchive(std::u16string_view name) {
  if (!IsSafeArchiveName(name)) {
    // An empty name is refused without a trace, because SelectArchive passes one for each path
    // that starts with a backslash.
    if (!name.empty()) {
      DebugLog(u"Archive name refused (%s)", name);
    }
    return nullptr;
  }
  auto archive = std::make_unique<DataArchive>();
  archive->name = std::u16string(name);
  // Found in any letter case, as data written for a case-blind file system expects.
  const auto filePath = platform::FindLooseFile(ToUtf8(name) + ".dat", dataFolder_);
  if (!filePath) {
    return nullptr;
  }
  archive->file.open(*filePath, std::ios::binary);
  if (!archive->file) {
    return nullptr;
  }
  std::error_code ec;
  archive->fileSize = std::filesystem::file_size(*filePath, ec);
  if (ec) {
    return nullptr;
  }
  std::uint32_t count = 0;
  if (!ReadExact(archive->file, count)) {
    DebugLog(u"Archive too short (%s)", name);
    return nullptr;
  }
  // Bounds the work and memory that a count from the file can ask for: a count of 40000 is read as
  // 32768 entries.
  count = std::min(count, kArchiveMaxEntries);
  // Computed in 64 bits, so it cannot wrap. One entry needs a file of at least 32 + 520 = 552
  // bytes.
  if (kArchiveDirectoryOffset + count * kArchiveEntrySize > archive->fileSize) {
    DebugLog(u"Archive directory runs past the end of the file (%s)", name);
    return nullptr;
  }
  // The directory is read in a few large blocks and parsed from memory while
  // each block is still in the processor's caches; the buffer is all
  // overwritten by each read, so it is not cleared first.
  const std::size_t recordsPerRead = std::min<std::size_t>(count, kArchiveRecordsPerRead);
  const auto records = std::make_unique_for_overwrite<char16_t[]>(recordsPerRead * kRecordUnits);
  archive->directory = ArchiveDirectory(count, archive->fileSize);
  archive->file.seekg(static_cast<std::streamoff>(kArchiveDirectoryOffset));
  // With 600 entries the reads take 256, 256 and 88 records. A count of 0 makes recordsPerRead 0
  // as well, and the loop is then never entered.
  for (std::size_t done = 0; done < count; done += recordsPerRead) {
    const std::size_t units = std::min<std::size_t>(recordsPerRead, count - done) * kRecordUnits;
    const auto bytes = static_cast<std::streamsize>(units * sizeof(char16_t));
    archive->file.read(reinterpret_cast<char*>(records.get()), bytes);
    if (!archive->file || archive->file.gcount() != bytes) {
      DebugLog(u"Archive directory unreadable (%s)", name);
      return nullptr;
    }
    archive->directory.Add({records.get(), units});
  }
  // Entries beyond the file are only traced here; the archive still opens and serves its other
  // entries.
  for (std::size_t i = 0; i < archive->directory.Count(); ++i) {
    const ArchiveEntry& entry = archive->directory.Entry(i);
    if (!entry.intact) {
      DebugLog(u"Archive entry lies beyond the file (%s in %s)", archive->directory.PathOf(entry), name);
    }
  }
  // Archives are held by pointer, so the addresses handed out, findArchive_ among them, stay valid
  // when the vector grows.
  archives_.push_back(std::move(archive));
  return archives_.back().get();
}

DataArchive* CArchiveManager::FindOpenArchive(std::u16string_view name) {
  for (const auto& archive : archives_) {
    if (EqualsNoCase(archive->name, name)) {
      return archive.get();
    }
  }
  return nullptr;
}

// Tries an open archive of the exact name, then a file of that name, then the open archives by
// prefix in opening order. It may therefore open a file even for a mere existence test.
DataArchive* CArchiveManager::SelectArchive(std::u16string_view path) {
  // The archive named exactly by the first folder serves first, so an open
  // "sound" can never hide "sounds"; the prefix rule stays as the last resort
  // for data that relies on it.
  const std::u16string_view first = FirstComponent(path);
  if (DataArchive* named = FindOpenArchive(first)) {
    return named;
  }
  if (DataArchive* opened = OpenArchive(first)) {
    return opened;
  }
  // Also serves paths with a leading backslash: "\sound\a.wav" has an empty first folder, yet
  // matches "sound" here if that archive is already open.
  for (const auto& archive : archives_) {
    if (ArchiveMatchesPath(path, archive->name)) {
      return archive.get();
    }
  }
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> CArchiveManager::ReadFile(std::u16string_view path) {
  DataArchive* archive = SelectArchive(path);
  return archive != nullptr ? ArchiveReadEntry(path, *archive) : std::nullopt;
}

bool CArchiveManager::FileExists(std::u16string_view path) {
  const DataArchive* archive = SelectArchive(path);
  return archive != nullptr && ArchiveHasEntry(path, *archive);
}

bool CArchiveManager::FindFirst(std::u16string_view path) {
  // Only the archive is chosen from the path; entries are not compared with it. When none is found
  // the selection becomes null, and FindNext gives false.
  findArchive_ = SelectArchive(path);
  findNext_ = 0;
  return findArchive_ != nullptr;
}

bool CArchiveManager::FindNext(std::u16string_view text1, std::u16string& path, std::u16string_view text2) {
  if (findArchive_ == nullptr) {
    return false;
  }
  const ArchiveDirectory& directory = findArchive_->directory;
  while (findNext_ < directory.Count()) {
    // The cursor moves on before the test, so the next call resumes behind the entry returned. On
    // a false return, path keeps its old value.
    const std::u16string_view entryPath = directory.PathOf(directory.Entry(findNext_++));
    if (ContainsNoCase(entryPath, text2) && ContainsNoCase(entryPath, text1)) {
      path = entryPath;
      return true;
    }
  }
  return false;
}

bool ArchiveMatchesPath(std::u16string_view path, std::u16string_view archiveName) {
  if (!path.empty() && path.front() == u'\\') {
    path.remove_prefix(1);
  }
  // No folder boundary is asked for, so "sounds\a.wav" matches an archive named "sound".
  return StartsWithNoCase(path, archiveName);
}

bool ArchiveHasEntry(std::u16string_view path, const DataArchive& archive) {
  const ArchiveEntry* entry = archive.directory.Find(path);
  return entry != nullptr && entry->intact;
}

std::optional<std::vector<std::uint8_t>> ArchiveReadEntry(std::u16string_view path, DataArchive& archive) {
  const ArchiveEntry* entry = archive.directory.Find(path);
  if (entry == nullptr || !entry->intact) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(entry->size);
  // A stream that failed earlier ignores seeks and reads until its state is cleared.
  archive.file.clear();
  archive.file.seekg(static_cast<std::streamoff>(entry->offset));
  archive.file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Part of an entry is never returned. An entry of size 0 passes and gives an empty vector, which
  // differs from nullopt.
  if (!archive.file || archive.file.gcount() != static_cast<std::streamsize>(bytes.size())) {
    DebugLog(u"Archive entry could not be read whole (%s)", path);
    archive.file.clear();
    return std::nullopt;
  }
  return bytes;
}
