/*
 * Keeps the racing history in an SQLite file. The constructor opens the file, checks its structure
 * and schema version, and creates the tables; a file found damaged is renamed aside and a new one
 * is made. The Statement wrapper prepares, binds and reads one query and finalizes it when it goes
 * out of scope. Each write is one statement or one explicit transaction. When a write fails,
 * GiveUp keeps a message for TakeMessage and closes the connection, after which the null db makes
 * every call do nothing. Reads leave out rows whose numbers fall outside race ranges.
 */
#include "game/data/LapHistory.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace Vantro {

namespace {

// A player's laps lie together in the order they were added (id counts per player), so the
// statistics page reads them in one sweep.
constexpr const char* CreateSchema =
    "CREATE TABLE IF NOT EXISTS laps("
    " player TEXT NOT NULL, id INTEGER NOT NULL, at INTEGER NOT NULL, course INTEGER NOT NULL,"
    " difficulty INTEGER NOT NULL, lap INTEGER NOT NULL, won INTEGER NOT NULL, score INTEGER NOT NULL,"
    " hundredths INTEGER NOT NULL, cards_laid INTEGER NOT NULL, computer_left INTEGER NOT NULL,"
    " for_medal INTEGER NOT NULL, PRIMARY KEY(player, id)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS best_laps("
    " player TEXT NOT NULL, course INTEGER NOT NULL, difficulty INTEGER NOT NULL, score INTEGER NOT NULL,"
    " hundredths INTEGER NOT NULL, replay BLOB NOT NULL, PRIMARY KEY(player, course, difficulty));"
    "PRAGMA user_version = 1;";

// A prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        // With a null db nothing is prepared, and a failed prepare also leaves the statement null,
        // so Ready is false and Step returns SQLITE_ERROR.
        if (db) sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no separate case.
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ready() const { return statement != nullptr; }
    Statement& Bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    Statement& Bind(int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before Step.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, const std::vector<std::uint8_t>& bytes)
    {
        // An empty vector may have no data pointer, which SQLite would store as NULL.
        if (bytes.empty())
            sqlite3_bind_zeroblob(statement, index, 0);
        else
            sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return statement ? sqlite3_step(statement) : SQLITE_ERROR; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }

    std::string Text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(statement, column);
        // A NULL column gives a null pointer and so an empty string; the length comes from
        // sqlite3_column_bytes, so bytes after an embedded zero are kept.
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }
    std::vector<std::uint8_t> Blob(int column) const
    {
        // A NULL column and a zero-length blob both read as an empty vector.
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return bytes ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
    }

private:
    sqlite3_stmt* statement = nullptr;
};

bool IsDamage(int code)
{
    // Extended result codes keep the primary code in the low byte, so extended forms of CORRUPT
    // also count as damage. Every other code, such as a permission error or a full disk, counts as
    // unwritable rather than damaged.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

// A stored lap whose numbers no race can give is left out rather than spoil the figures.
bool Plausible(const HistoryLap& lap)
{
    return InRange(lap.course, 0, 99) && InRange(lap.difficulty, 0, 2) && InRange(lap.lapNumber, 1, 5) &&
           lap.score >= 0 && lap.timeHundredths >= 0 && InRange(lap.cardsLaid, 0, 52) &&
           InRange(lap.computerCardsLeft, 0, 52);
}

int ToInt(std::int64_t value)
{
    // A value outside int becomes -1, which every range check in Plausible rejects, so a score
    // stored as 2^40 drops the row instead of wrapping.
    return value < INT32_MIN || value > INT32_MAX ? -1 : static_cast<int>(value);
}

std::string SetAsideMessage(const std::string& fileName)
{
    return "Your racing history could not be read, so a new one was started.\n\nThe old file was kept as " +
           fileName + ".bad. Your players and their progress are not affected.";
}

std::string UnwritableMessage(const std::string& fileName, const std::string& why)
{
    return "Your racing history cannot be written (" + why + "), so the laps of this session are not added to it." +
           "\n\nFile: " + fileName + "\n\nYour players and their progress are saved as usual.";
}

}  // namespace

LapHistory::LapHistory(std::string fileName_) : fileName(std::move(fileName_))
{
    switch (Open()) {
    case OpenOutcome::Open: return;
    case OpenOutcome::Damaged: SetAsideAndStartAgain(); return;
    // db can be null when sqlite3_open_v2 could not allocate a connection; otherwise the
    // connection holds the error text.
    case OpenOutcome::Unwritable: GiveUp(db ? sqlite3_errmsg(db) : "out of memory"); return;
    }
}

LapHistory::~LapHistory()
{
    Close();
}

void LapHistory::Close()
{
    sqlite3_close(db);
    db = nullptr;
}

bool LapHistory::Execute(const char* sql)
{
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

LapHistory::OpenOutcome LapHistory::Open()
{
    // Closing first keeps a reopen, after a file is set aside, from leaving the earlier connection
    // open.
    Close();
    // One thread uses the connection, so SQLite's locking of every call is left out: it costs a
    // third of the time of reading a long history.
    const int opened = sqlite3_open_v2(fileName.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) return IsDamage(opened) ? OpenOutcome::Damaged : OpenOutcome::Unwritable;
    // Waits up to two seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    const OpenOutcome checked = Check();
    if (checked != OpenOutcome::Open) return checked;
    // A failure in Prepare is sorted by the connection's last error code.
    return Prepare() ? OpenOutcome::Open : IsDamage(sqlite3_errcode(db)) ? OpenOutcome::Damaged : OpenOutcome::Unwritable;
}

// Reads the whole file's structure and its schema version; the statements are done before the
// journal mode can change.
LapHistory::OpenOutcome LapHistory::Check()
{
    Statement check(db, "PRAGMA quick_check");
    // quick_check returns the single row "ok" when it finds no problem; a step that fails is
    // sorted by its error code.
    if (check.Step() != SQLITE_ROW) return IsDamage(sqlite3_errcode(db)) ? OpenOutcome::Damaged : OpenOutcome::Unwritable;
    if (check.Text(0) != "ok") return OpenOutcome::Damaged;
    Statement version(db, "PRAGMA user_version");
    if (version.Step() != SQLITE_ROW) return OpenOutcome::Unwritable;
    // A version above SchemaVersion, or a negative one, is set aside as damaged; 0, as in a new
    // file, passes, and CreateSchema then sets 1.
    if (version.Int(0) > SchemaVersion || version.Int(0) < 0) return OpenOutcome::Damaged;
    return OpenOutcome::Open;
}

// The journal goes beside the file and every commit reaches the disk before it returns.
bool LapHistory::Prepare()
{
    // Failing to switch the journal or the sync level ends the open, while a failed cache_size is
    // ignored because it only affects speed.
    if (!Execute("PRAGMA journal_mode=WAL")) return false;
    if (!Execute("PRAGMA synchronous=FULL")) return false;
    // Room for a long history's pages, so reading it again for the statistics does not go back
    // to the file (SQLite takes the memory only as pages are read).
    Execute("PRAGMA cache_size=-16384");
    // BEGIN IMMEDIATE takes the write lock at once, so the tables and user_version are committed
    // together or not at all.
    if (!Execute("BEGIN IMMEDIATE")) return false;
    if (Execute(CreateSchema) && Execute("COMMIT")) return true;
    Execute("ROLLBACK");
    return false;
}

void LapHistory::SetAsideAndStartAgain()
{
    Close();
    std::error_code error;
    // The rename error is ignored: if the file stays in place, Open finds it damaged again and
    // GiveUp reports it.
    std::filesystem::rename(fileName, fileName + ".bad", error);
    // A journal left beside it is not played into the new, empty file: SQLite drops the journal
    // of a database of no pages.
    if (Open() != OpenOutcome::Open) {
        GiveUp(db ? sqlite3_errmsg(db) : "out of memory");
        return;
    }
    message = SetAsideMessage(fileName);
}

void LapHistory::GiveUp(const std::string& why)
{
    // Only the first message is kept, so a later failure does not overwrite a set-aside notice or
    // an earlier failure.
    if (message.empty()) message = UnwritableMessage(fileName, why);
    Close();
}

std::string LapHistory::TakeMessage()
{
    std::string taken;
    // The swap leaves message empty, so each text is returned only once.
    taken.swap(message);
    return taken;
}

void LapHistory::AddLap(const HistoryLap& lap)
{
    if (!db) return;
    Statement insert(db,
                     "INSERT INTO laps(at, player, id, course, difficulty, lap, won, score, hundredths, cards_laid,"
                     " computer_left, for_medal) VALUES(?1, ?2, (SELECT IFNULL(MAX(id), 0) + 1 FROM laps WHERE player = ?2),"
                     " ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    insert.Bind(1, lap.when).Bind(2, lap.player).Bind(3, lap.course).Bind(4, lap.difficulty).Bind(5, lap.lapNumber);
    insert.Bind(6, lap.won ? 1 : 0).Bind(7, lap.score).Bind(8, lap.timeHundredths).Bind(9, lap.cardsLaid);
    insert.Bind(10, lap.computerCardsLeft).Bind(11, lap.forMedal ? 1 : 0);
    if (insert.Step() != SQLITE_DONE) GiveUp(sqlite3_errmsg(db));
}

std::vector<HistoryLap> LapHistory::Laps(const std::string& player) const
{
    std::vector<HistoryLap> laps;
    Statement select(db,
                     "SELECT at, course, difficulty, lap, won, score, hundredths, cards_laid, computer_left, for_medal"
                     " FROM laps WHERE player = ? ORDER BY id");
    // Ready is also false when db is null, so a closed history reads as no laps.
    if (!select.Ready()) return laps;
    select.Bind(1, player);
    laps.reserve(1024);
    while (select.Step() == SQLITE_ROW) {
        HistoryLap lap{select.Int(0),         player,
                       ToInt(select.Int(1)),  ToInt(select.Int(2)),
                       ToInt(select.Int(3)),  select.Int(4) != 0,
                       ToInt(select.Int(5)),  ToInt(select.Int(6)),
                       ToInt(select.Int(7)),  ToInt(select.Int(8)),
                       select.Int(9) != 0};
        // Player comes from the argument rather than the row; implausible rows are dropped.
        if (Plausible(lap)) laps.push_back(std::move(lap));
    }
    return laps;
}

void LapHistory::ForgetPlayer(const std::string& player)
{
    if (!db) return;
    // Both deletes run in one transaction, so a player's laps and best laps go together.
    if (!Execute("BEGIN IMMEDIATE")) {
        GiveUp(sqlite3_errmsg(db));
        return;
    }
    Statement laps(db, "DELETE FROM laps WHERE player = ?");
    Statement best(db, "DELETE FROM best_laps WHERE player = ?");
    laps.Bind(1, player);
    best.Bind(1, player);
    if (laps.Step() == SQLITE_DONE && best.Step() == SQLITE_DONE && Execute("COMMIT")) return;
    // The error text is copied before ROLLBACK, which could replace it.
    const std::string why = sqlite3_errmsg(db);
    Execute("ROLLBACK");
    GiveUp(why);
}

bool LapHistory::OfferBestLap(const std::string& player, int course, int difficulty, int score, int timeHundredths,
                              const std::vector<std::uint8_t>& replay)
{
    if (!db) return false;
    // One statement: the comparison and the write cannot be split by another writer or a kill.
    Statement upsert(db,
                     "INSERT INTO best_laps(player, course, difficulty, score, hundredths, replay) VALUES(?,?,?,?,?,?)"
                     " ON CONFLICT(player, course, difficulty) DO UPDATE SET score = excluded.score,"
                     " hundredths = excluded.hundredths, replay = excluded.replay"
                     " WHERE excluded.score > best_laps.score"
                     " OR (excluded.score = best_laps.score AND excluded.hundredths < best_laps.hundredths)");
    upsert.Bind(1, player).Bind(2, course).Bind(3, difficulty).Bind(4, score).Bind(5, timeHundredths).Bind(6, replay);
    if (upsert.Step() != SQLITE_DONE) {
        GiveUp(sqlite3_errmsg(db));
        return false;
    }
    // sqlite3_changes counts the rows the upsert inserted or updated, so 0 means the offer did not
    // beat the stored lap.
    return sqlite3_changes(db) > 0;
}

std::optional<std::vector<std::uint8_t>> LapHistory::BestLapReplay(const std::string& player, int course,
                                                                   int difficulty) const
{
    Statement select(db, "SELECT replay FROM best_laps WHERE player = ? AND course = ? AND difficulty = ?");
    if (!select.Ready()) return std::nullopt;
    select.Bind(1, player).Bind(2, course).Bind(3, difficulty);
    // No row gives nullopt, while a stored empty replay comes back as an empty vector.
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    return select.Blob(0);
}

}  // namespace Vantro
