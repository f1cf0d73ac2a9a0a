// Bringing a database into memory: the last-use file on the first load, the records of the database text
// file or of an import, the configuration (or the defaults of a new database), the republish flags, and
// record 1 on screen. The reading of the two settings files themselves is in settings_load.cpp.
#include <algorithm>
#include <set>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "app/browser_form.h"
#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "app/progress_forms.h"
#include "chartui/window/chart_window.h"
#include "import/db_form.h"
#include "import/import_wizard_form.h"
#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "platform/text/numbers.h"
#include "platform/ui/edit.h"
#include "platform/ui/radio_button.h"
#include "publish/html_form.h"
#include "publish/lang_form.h"
#include "records/configuration.h"
#include "records/configuration_reader.h"
#include "records/damaged_database.h"
#include "records/database_names.h"
#include "records/heap_faulted_ahead.h"
#include "records/huge_pages.h"
#include "records/import_fill.h"
#include "records/new_database_defaults.h"
#include "records/own_database_blocks.h"
#include "records/picture_check_pool.h"
#include "records/record_text.h"
#include "records/state_files.h"
#include "records/text_encoding.h"
#include "records/writer_leftovers.h"

namespace fv {

namespace {

constexpr const char* NewImportMode = "New Import (Create a new Folivex database)";

}  // namespace

void TFolivexForm::InitialLoadTimerHit(Component* sender) { LoadDatabase(sender); }

ImportMapping TFolivexForm::WizardMapping() const {
    const TImportWizardForm& w = *P.ImportWizardForm;
    ImportMapping m;
    m.CategoryColumn = std::max(0, int(LeadingInteger(w.ImportCategoryField->Text())));
    m.FixedCategory = w.ImportCategory->Text();
    for (std::size_t i = 0; i < m.MapToDB.size(); ++i) {
        m.MapToDB[i] = w.MapToDB[i]->Text();
        m.CheckImage[i] = w.CheckImage[i]->Checked();
    }
    m.OverflowFields = w.OverflowFields->Text();
    m.Delimiter = w.DelimiterCode();
    return m;
}

void TFolivexForm::EndLoad() {
    P.LoadForm->Hide();
    P.App.SetScreenCursor(Cursor::Default);
    P.IsLoading = 0;
    P.ReadingConfig = 0;
}

void TFolivexForm::LoadDatabase(Component* sender) {
    Application& app = P.App;
    InitialLoadTimer->SetEnabled(false);
    // What a cancelled import or an append must put back. The database folder is the one from before the
    // database setup dialog: the dialog's directory list has already moved to the import file's folder.
    const std::string oldPublishDirectory = P.PublishDirectory;
    const DatabaseChanges::Remembered oldModified = P.Changes.Remember();
    const std::uint8_t oldImportPending = P.ImportPending;
    // The record on screen: a save after a cancelled import stores its pictures from here.
    const std::array<std::string, ImageCount> oldImagePaths = P.EditImagePaths;
    const bool oldSaveEnabled = SaveButton->Enabled(), oldCancelEnabled = CancelButton->Enabled();
    P.PublishDirectory = "none";
    P.ImportPending = 0;
    P.IsLoading = 1;
    app.SetScreenCursor(Cursor::HourGlass);
    TLoadForm& loadForm = *P.LoadForm;
    loadForm.LoadProgressBar->SetPosition(0);
    loadForm.Show();
    P.EditImagePaths = {};
    SaveButton->SetEnabled(false);
    CancelButton->SetEnabled(false);

    const bool firstLoad = P.FirstLoad;
    if (P.FirstLoad) {
        freshSettings_ = ConfigurationText(app, P);
        ApplyLastUse();
        P.FirstLoad = 0;
        // The database the start opens is the open one: an import cancelled at the start (the last file
        // was no database of ours) keeps its name, not the default one of another database beside it.
        P.SavedFiles = P.Files();
        P.SavedDatabaseDirectory = P.DatabaseDirectory;
    }
    Repaint();
    loadForm.Repaint();
    ReturnToDatabaseDirectory(P);
    // What a save killed part-way left beside the database's files goes before they are read.
    RemoveLeftTemporaries({P.DatabaseFileName, P.ConfigFileName, P.ChartFileName, P.RepublishFileName});
    bool configExists = IsReadableFile(P.ConfigFileName);
    bool importSource = false, append = false, configRead = false;
    int importedFrom = 0, importedTo = 0;  // the table entries an import filled
    std::vector<std::string> missingImages;

    // What a refused file or a cancelled import leaves: the open database, its names, its folders, its
    // unsaved state, the record on screen with its pictures, so that a save cannot overwrite the file that
    // was offered or drop the pictures, and leaving still offers to save what was changed before.
    const auto keepOpenDatabase = [&] {
        P.Files() = P.SavedFiles;
        P.PublishDirectory = oldPublishDirectory;
        P.Changes.Restore(oldModified);
        P.ImportPending = oldImportPending;
        P.EditImagePaths = oldImagePaths;
        SaveButton->SetEnabled(oldSaveEnabled);
        CancelButton->SetEnabled(oldCancelEnabled);
        RestoreDatabaseDirectory();
        ReturnToDatabaseDirectory(P);
        P.OdbcImport = 0;
        EndLoad();
    };

    // A file that is no text: refused, and the open database stays. When the database keeps that file's
    // name (the load at start), the next save keeps the file under another name before writing over it.
    const auto refuseNotText = [&] {
        const std::string refused = P.DatabaseFileName;
        keepOpenDatabase();
        const bool nameKept = P.DatabaseFileName == refused;
        if (nameKept) damagedDatabaseFile_ = refused;
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage(NotTextMessage(refused) +
                        (nameKept ? " Saving the database first keeps the file as '" + KeptDamagedDatabaseName(refused) + "'."
                                  : std::string()));
    };

    std::optional<TextStream> file;
    TextEncoding fileEncoding = TextEncoding::Utf8;
    bool fileOwn = false;              // the whole-file read found the program's own database
    bool firstLineRecordKept = false;  // the record after the damaged bytes of line 1 was read
    std::vector<int> recordKeptLines;  // later damaged lines whose record after the damage was read
    std::vector<int> recordBeforeKeptLines;  // damaged lines whose record before the damage was read
    std::vector<int> fileBrokenLines, configBrokenLines;  // lines of a UTF-8 file that held broken bytes
    std::vector<int> damagedLines;  // lines of a damaged database of the program's own that were left out
    // Into a table that holds no records (the load at start), the program's own file is read a block of
    // lines at a time as its rows are read. A load over an open database reads the file whole first: a
    // file found to be no text keeps the open database as it was.
    std::optional<OwnDatabaseBlocks> blocks;
    // Whether the database file is read whole and exactly: its rows read are the file's bytes as they are
    // (no line left out, no encoding converted), and each line read is the line the writer writes for the
    // record read from it. Known as the rows are read, each line compared while it is in the cache.
    bool readExactly = false;
    std::string countLineRead, lineScratch;
    if (!P.OdbcImport && P.RecordCount == 0) {
        file.emplace(std::string());
        if (!blocks.emplace(P.DatabaseFileName, *file).Ready()) {
            blocks.reset();
            file.reset();
        } else {
            readExactly = true;
        }
    }
    if (!P.OdbcImport && !blocks) {
        if (std::optional<DatabaseFileText> dbFile = ReadDatabaseFileText(P.DatabaseFileName)) {
            DecodedText* decoded = &dbFile->Decoded;
            damagedLines = std::move(dbFile->DamagedLines);
            firstLineRecordKept = dbFile->FirstLineRecordKept;
            recordKeptLines = std::move(dbFile->RecordKeptLines);
            recordBeforeKeptLines = std::move(dbFile->RecordBeforeKeptLines);
            fileOwn = dbFile->Own;
            readExactly = dbFile->AsRead;
            fileEncoding = decoded->From;
            fileBrokenLines = decoded->BrokenLines;
            if (fileEncoding == TextEncoding::NotText) {
                // A picture, a spreadsheet's own file, a program: no rows, no records, nothing written.
                refuseNotText();
                return;
            }
            file.emplace(std::move(decoded->Text));
        }
    }
    bool ownConverted = false, configNotText = false, configCorrected = false;
    std::optional<TextEncoding> configConverted;
    if (!P.OdbcImport && !file) {
        if (P.NewDatabase) {
            P.RecordCount = 0;
            P.CurrentRecord = 0;
            ScrollBox->Clear();
            TheImage->Hide();
            for (RadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) r->SetChecked(false);
            for (Edit* e : DBEdit) e->SetText("");
            P.NewDatabase = 0;
        }
    } else {
        std::int32_t declared = 0;
        std::string declaredText;  // the count as the file writes it
        std::optional<TextStream> foreign;
        if (!P.OdbcImport && file && !blocks && !fileOwn && file->Size() > 0) {
            // A file not found the program's own beyond doubt (a damaged line that left no whole record
            // line, or a file in UTF-16) has every line end made CR LF before its count line is read: the
            // reader takes the byte after a CR for its LF, and would drop the byte after a CR alone, the
            // first byte of the first row (half of a character at times, which the save then writes).
            const std::size_t before = file->Size();
            file.emplace(NormaliseLineEnds(file->TakeBytes()));
            if (file->Size() != before) readExactly = false;  // a line end was changed
        }
        int count = 0;
        if (P.OdbcImport) {
            importSource = true;
            count = P.DBForm->Query.RecordCount();
        } else if (file->Size() == 0) {
            // An empty file is an empty database of our own; the user's file is never truncated.
        } else if (!ReadCountLine(*file, declared, &declaredText) ||
                   (!fileOwn && !OwnRecordLineAt(file->Bytes(), file->Position()))) {
            readExactly = false;
            importSource = true;
            // The bytes move on to the import's stream (the load reads no more of the file); the rows
            // are counted once the wizard has set the delimiter.
            foreign.emplace(NormaliseLineEnds(file->TakeBytes()));
            if (fileEncoding == TextEncoding::Windows1252 || fileEncoding == TextEncoding::Utf8WithBrokenBytes ||
                fileEncoding == TextEncoding::Utf16LittleEndian || fileEncoding == TextEncoding::Utf16BigEndian) {
                // Said before the wizard shows the rows in it (for Windows-1252 it is a guess).
                app.Beep(BeepKind::Exclamation);
                app.ShowMessage(ConvertedMessage(P.DatabaseFileName, fileEncoding, false, fileBrokenLines));
            }
        }
        ownConverted = !importSource && file && fileEncoding != TextEncoding::Utf8;
        if (!importSource && file) countLineRead.assign(file->Bytes(), 0, file->Position());

        if (importSource) {
            TImportWizardForm& wizard = *P.ImportWizardForm;
            const TImportWizardForm::Choices oldChoices = wizard.TakeChoices();
            if (foreign) {
                DelimiterChoice guess = DelimiterGuess(*foreign);
                wizard.Delimiter->SetText(std::to_string(guess.Code));
                wizard.ImportCombo->SetItemIndex(guess.ComboIndex);
            }
            app.Beep(BeepKind::Default);
            wizard.ImportCombo->SetEnabled(!P.OdbcImport);
            wizard.Delimiter->SetEnabled(!P.OdbcImport);
            const bool fast = P.OdbcImport && P.DBForm->FastODBCImport->Checked();
            // The last import settings are used unseen: a field that two of the query's columns would fill
            // is refused as the wizard's Import button refuses it.
            const std::optional<std::string> clash = fast ? wizard.FieldClash() : std::nullopt;
            if (clash) {
                app.Beep(BeepKind::Exclamation);
                app.ShowMessage(*clash);
            }
            if (!fast || clash) {
                int result = MrCancel;
                if (!clash) {
                    wizard.ImportFile = foreign ? &*foreign : nullptr;
                    result = wizard.ShowModal();
                    wizard.ImportFile = nullptr;
                }
                if (result == MrCancel) {
                    // Nothing was read: the open database stays as it was, and so do the wizard's choices.
                    wizard.PutBackChoices(oldChoices);
                    keepOpenDatabase();
                    return;
                }
            }
            app.SetScreenCursor(Cursor::HourGlass);
            // The wizard's preview read the first rows: the import starts from the top again. Its rows are
            // counted under the delimiter chosen: a line break inside a quoted value starts no row (the
            // Import button's check has looked at them already).
            if (foreign) {
                foreign->Rewind();
                count = wizard.SurveyOf(*foreign).Rows;
            }
            append = wizard.ImportMode->Text() != NewImportMode;
            if (configExists && !append && !fast) {
                app.Beep(BeepKind::Question);
                std::string question = "An old '" + P.ConfigFileName +
                                       "' Folivex config file exists and will be associated with this Import. Do you "
                                       "want to remove the old file so a new one is created automatically for this "
                                       "Import ?";
                if (app.MessageBox(question, "Remove old .cfg file ?", MbYesNo | MbIconQuestion) == IdYes) {
                    // Removed from its name, its bytes kept beside it: the import starts from a new file,
                    // and what the old one held is not lost.
                    const std::string kept = KeptConfigurationName(P.ConfigFileName);
                    if (std::rename(P.ConfigFileName.c_str(), kept.c_str()) == 0) {
                        configExists = false;
                        app.ShowMessage("The old configuration file '" + P.ConfigFileName + "' is kept as '" +
                                        kept + "'.");
                    } else {
                        const std::string why = std::strerror(errno);
                        app.Beep(BeepKind::Exclamation);
                        app.ShowMessage("Unable to move the old configuration file '" + P.ConfigFileName +
                                        "' aside as '" + kept + "': " + why +
                                        ". It stays, and this import uses it.");
                    }
                }
            }
        }

        // Where the rows go.
        int first = 0;
        if (append) {
            first = P.RecordCount;
            P.CurrentRecord = P.RecordCount;
        } else {
            // Each row read empties its place first; the places past the new count are emptied after.
            P.CurrentRecord = 0;
            P.RecordCount = 0;
        }
        // The table's limit; the program's own file is read to its end whatever its count line says.
        const int room = MaxRecords - first;
        const int expected = importSource ? count : declared;
        // An import's rows were counted: more than the table holds is said before they are read. The
        // program's own file is only believed once a row past the limit is found.
        const bool toldAhead = importSource && expected > room;
        if (toldAhead) {
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage("The number of records will be restricted to " + std::to_string(MaxRecords) + ".");
        }
        for (Edit* e : DBEdit) e->SetMaxLength(int(MaxSlotLength));
        ShowRecordCaption();
        Repaint();

        const ImportMapping mapping = importSource ? WizardMapping() : ImportMapping{};
        P.ImportDelimiter = importSource && !P.OdbcImport ? mapping.Delimiter : TabDelimiter;
        TextStream* rows = foreign ? &*foreign : file ? &*file : nullptr;
        std::optional<RecordTextReader> reader;
        // A foreign file's quoted values may hold the delimiter; our own file keeps its plain rule.
        if (rows) reader.emplace(*rows, P.ImportDelimiter, foreign ? QuotedValues::Protected : QuotedValues::Dropped);
        if (P.OdbcImport) P.DBForm->Query.First();
        const int progressOf = std::max(1, std::min(expected, room));
        // Rows of the program's own file, from a file that is not empty (its stream, read in blocks, may
        // be emptied by a file cut while it is read).
        const bool ownRows = !importSource && file && file->Size() > 0;
        int read = 0, shortened = 0;
        std::vector<int> shortLines, longLines;  // lines (from 1) of rows short of their slots, or over a limit
        bool moreRows = false;
        const ImportRoutes routes(mapping);
        // The rows' texts take about as many bytes as the file holds. Those of the program's own file (with
        // each text's header and rounding, a third more) are faulted in ahead of the reader by a thread
        // of their own where the heap's top already holds them; otherwise the heap grows for them first.
        const std::size_t textBytes = blocks ? blocks->FileSize() : rows ? rows->Size() : 0;
        std::optional<HeapFaultedAhead> faultedAhead;
        if (ownRows) faultedAhead.emplace(textBytes + textBytes / 3);
        const HeapGrowthInHugePages heap(faultedAhead && faultedAhead->Started() ? 0 : textBytes);
        DatabaseRecord beyondTheLimit;
        // The pictures of the records read from our own file are checked on threads of their own while
        // further records are read, each folder looked up once by each thread; an import's rows place
        // theirs as they are read.
        std::optional<PictureCheckPool> pictures;
        if (ownRows) pictures.emplace(PictureCheckPool::ThreadsBesideAReader());
        for (;;) {
            // Rows are read straight into their places in the table (a reload reuses the texts' storage);
            // a row past the limit only tells that there was one.
            DatabaseRecord& next = read < room ? P.RecordTable[std::size_t(first + read)] : beyondTheLimit;
            bool got = false;
            if (P.OdbcImport) {
                if (!P.DBForm->Query.Eof()) {
                    // A BLOB column gives the empty text, as the wizard's preview shows it: its bytes are
                    // no text for a field (the ODBC window says BLOBs are not supported).
                    const OdbcQuery& query = P.DBForm->Query;
                    std::vector<std::string> values;
                    for (int k = 0; k < query.ColumnCount(); ++k)
                        values.push_back(query.Columns()[std::size_t(k)].Type == ColumnType::Blob
                                             ? std::string()
                                             : OdbcImportText(query.Value(k), read < room ? &shortened : nullptr));
                    FillFromValues(values, mapping, routes, next, &missingImages);
                    P.DBForm->Query.Next();
                    got = true;
                }
            } else if (importSource) {
                got = ReadForeignRow(*reader, mapping, routes, next, &missingImages, read < room ? &shortened : nullptr);
            } else if (ownRows) {
                std::size_t lineStart = file->Position();
                int slots = SlotCount;
                got = ReadOwnRecord(*reader, next, nullptr, &slots);
                while (!got && blocks && blocks->Next(*file)) {
                    lineStart = file->Position();
                    got = ReadOwnRecord(*reader, next, nullptr, &slots);
                }
                // A line short of its slots is named (also one whose memo's line breaks made up the count),
                // or one holding a value over its limit: only a line not as written is looked at.
                const bool lineThere = got && lineStart <= file->Position() && file->Position() <= file->Size();
                const std::string_view line =
                    lineThere ? std::string_view(file->Bytes()).substr(lineStart, file->Position() - lineStart) : "";
                const bool asWritten = lineThere && readExactly && RecordLineAsWritten(next, line, lineScratch);
                if (got) readExactly = asWritten;
                if (got && read < room && (slots < SlotCount || (lineThere && !asWritten && !HoldsWrittenSlots(line))))
                    shortLines.push_back(read + 2);
                else if (got && read < room && lineThere && !asWritten && !SlotsWithinLimits(line))
                    longLines.push_back(read + 2);
                if (blocks && blocks->GaveUp()) {
                    // A block in another encoding, or a read that failed: the file is read whole, and its
                    // rows again from the first (the table held no records before this load). The checks
                    // of the pictures read so far end before their records are written again.
                    pictures->Restart();
                    blocks.reset();
                    std::optional<DatabaseFileText> wholeFile = ReadDatabaseFileText(P.DatabaseFileName);
                    DecodedText* decoded = wholeFile ? &wholeFile->Decoded : nullptr;
                    damagedLines = wholeFile ? std::move(wholeFile->DamagedLines) : std::vector<int>();
                    firstLineRecordKept = wholeFile && wholeFile->FirstLineRecordKept;
                    recordKeptLines = wholeFile ? std::move(wholeFile->RecordKeptLines) : std::vector<int>();
                    recordBeforeKeptLines =
                        wholeFile ? std::move(wholeFile->RecordBeforeKeptLines) : std::vector<int>();
                    if (decoded && decoded->From == TextEncoding::NotText) {
                        refuseNotText();
                        return;
                    }
                    fileEncoding = decoded ? decoded->From : TextEncoding::Utf8;
                    if (decoded) fileBrokenLines = decoded->BrokenLines;
                    ownConverted = fileEncoding != TextEncoding::Utf8;
                    file.emplace(decoded ? std::move(decoded->Text) : std::string());
                    ReadCountLine(*file, declared, &declaredText);
                    countLineRead.assign(file->Bytes(), 0, file->Position());
                    readExactly = wholeFile && wholeFile->AsRead;
                    reader.emplace(*file, TabDelimiter, QuotedValues::Dropped);
                    read = 0;
                    shortLines.clear();
                    longLines.clear();
                    continue;
                }
            }
            if (!got) break;
            if (read == room) {
                moreRows = true;
                break;
            }
            if (append) next.NeedsPublishing = 1;
            if (pictures) pictures->Add(next);
            ++read;
            int percent = std::min(100, read * 100 / progressOf);
            if (percent > loadForm.LoadProgressBar->Position()) {
                loadForm.LoadProgressBar->SetPosition(percent);
                loadForm.LoadProgressBar->Repaint();
            }
        }
        P.RecordCount = first + read;
        // The count line too is as the writer writes it, and no row was left past the table's limit.
        readExactly = readExactly && ownRows && !moreRows && countLineRead == std::to_string(P.RecordCount) + "\r\n";
        if (!importSource && !append) ReadLedger::Shared().NoteRead(P.DatabaseFileName, readExactly);
        // The texts are in: what the thread has not faulted in by now is not needed.
        if (faultedAhead) faultedAhead->Stop();
        // Every check has ended before the records are used, in the records' order.
        if (pictures) pictures->Finish(missingImages);
        importedFrom = first;
        importedTo = P.RecordCount;
        for (std::size_t k = std::size_t(P.RecordCount); k < P.RecordTable.size(); ++k) P.RecordTable[k].Clear();
        if (moreRows && !toldAhead) {
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage("The number of records will be restricted to " + std::to_string(MaxRecords) + ".");
        }
        if (!damagedLines.empty()) {
            // The damaged lines are named; the count line's claim is no news after that.
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage(DamagedDatabaseMessage(P.DatabaseFileName, damagedLines, read,
                                                   KeptDamagedDatabaseName(P.DatabaseFileName), firstLineRecordKept,
                                                   recordKeptLines, recordBeforeKeptLines));
        } else {
            // Read, but not as written: said with the lines (those of a file read whole as it is; where
            // damaged lines were left out, that message names the file's damage).
            const std::string kept = KeptDamagedDatabaseName(P.DatabaseFileName);
            const auto say = [&](const std::string& m) { app.Beep(BeepKind::Exclamation); app.ShowMessage(m); };
            if (!shortLines.empty()) say(ShortRecordLinesMessage(P.DatabaseFileName, shortLines, kept));
            if (!longLines.empty()) say(LongValueLinesMessage(P.DatabaseFileName, longLines, kept));
        }
        if (damagedLines.empty() && ownRows && read != declared && !moreRows) {
            // The count line is only a claim: the rows that are there are what the database holds.
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage("The database file says it holds " + declaredText + " records, but " +
                            std::to_string(read) + " were found. The records found are loaded.");
        }
        if (shortened > 0) {
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage(ShortenedValuesMessage(shortened));
        }
        P.CurrentRecord = P.RecordCount > 0 ? 1 : 0;
        if (append) {
            // The rows went into the open database: it keeps its names, its folder and its settings as they
            // are in memory (also those not saved yet), so its configuration is neither read again nor reset.
            P.Files() = P.SavedFiles;
            P.PublishDirectory = oldPublishDirectory;
            RestoreDatabaseDirectory();
            P.ImportPending = 0;
        }
        ReturnToDatabaseDirectory(P);
        if (!append && !firstLoad) PutBackFreshSettings(importSource);
        if (append) {
            configRead = true;
        } else if (std::vector<int> nulLines;
                   std::optional<DecodedText> config = ReadDecodedFileNulsAsBlanks(P.ConfigFileName, nulLines)) {
            // NUL bytes in a line or two (a block of them over the password's line) make no text of the
            // file; read as blanks, they leave the other settings in their places and the lines named.
            if (config->From == TextEncoding::NotText) {
                // No settings can be read from it; the next save keeps it under another name first.
                app.Beep(BeepKind::Exclamation);
                app.ShowMessage(NotTextMessage(P.ConfigFileName));
                configNotText = true;
            } else {
                if (config->Converted()) configConverted = config->From;
                configBrokenLines = config->BrokenLines;
                // Read exactly when writing back the settings read gives the very bytes read.
                const bool plain = config->From == TextEncoding::Utf8;
                const std::string asRead = plain ? config->Text : std::string();
                TextStream stream(std::move(config->Text));
                configCorrected = ReadConfigurationFile(sender, stream, importSource, nulLines);
                ReadLedger::Shared().NoteRead(P.ConfigFileName,
                                              nulLines.empty() && plain && ConfigurationText(app, P) == asRead);
                configRead = true;
            }
        } else {
            unreadConfigFile_.clear();
            // The records of the program's own file without their settings: said once, with the file's
            // name. An import makes its settings anew, and an empty file is a new database.
            if (ownRows) {
                const int error = errno;
                const std::string why = PathExistsOnDisk(P.ConfigFileName) ? std::strerror(error) : std::string();
                app.Beep(BeepKind::Exclamation);
                app.ShowMessage(ConfigurationNotFoundMessage(P.ConfigFileName, why));
            }
        }
        P.ReadingConfig = 0;
    }

    if (!configRead) {
        if (!firstLoad && !P.OdbcImport && !file) PutBackFreshSettings(false);
        unreadConfigFile_.clear();
        InitialiseFontStructure(P);
        InitialiseForEmptyConfig(sender);
        if (configNotText) {
            unreadConfigFile_ = P.ConfigFileName;
            keptConfigFile_ = KeptConfigurationName(P.ConfigFileName);
        }
    }
    if (importSource) {
        // The site's pages are made per listed category: every category the imported records carry (a
        // fixed one of an append too) joins the list, which the configuration read or kept may lack.
        const std::vector<std::string> list = ListWithImportedCategories(Category->Items(), P, importedFrom, importedTo);
        if (list != Category->Items()) Category->SetItems(list);
    }
    // The flag stands for the reading of a configuration only; left set after a load that read none (the
    // empty start), it would keep the import wizard's preview blank on the first import.
    P.ReadingConfig = 0;
    ReturnToDatabaseDirectory(P);
    ShowRecordCaption();
    CurrentDatabase->SetText(P.DatabaseFileName);
    CurrentDatabase->Repaint();
    // The republish flags are those of the database's own file (its names changed together); after an
    // append the flags in memory stay, with the appended rows flagged.
    if (!append) {
        const std::optional<std::string> flags = ReadWholeFile(P.RepublishFileName);
        ApplyRepublishBytes(P, flags);
        if (flags) ReadLedger::Shared().NoteRead(P.RepublishFileName, RepublishBytes(P) == *flags);
    }
    Repaint();
    loadForm.Hide();
    picturesListed_ = true;
    RewindButtonClick(sender);
    picturesListed_ = false;
    // A database without records shows an empty record, not what the screen held before.
    if (P.RecordCount == 0) ShowNoRecord();
    // The messages about the load show over the database they are about: its name and its first record.
    if (!missingImages.empty()) {
        // One message for all of them; the paths stay in the records for when the pictures come back.
        std::string list;
        for (std::size_t i = 0; i < missingImages.size() && i < 20; ++i) list += "\r\n" + missingImages[i];
        if (missingImages.size() > 20) list += "\r\n... and " + std::to_string(missingImages.size() - 20) + " more";
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage("These image files have not been located:" + list);
    }
    // Files of an older version in another encoding: read converted, and written as UTF-8 by the next save.
    if (ownConverted) {
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage(ConvertedMessage(P.DatabaseFileName, fileEncoding, true, fileBrokenLines));
    }
    if (configConverted) {
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage(ConvertedMessage(P.ConfigFileName, *configConverted, true, configBrokenLines));
    }
    SetBrowseState(true);
    P.Inserting = 0;
    P.RecordModified = 0;
    if (importSource) P.Changes.Mark(Change::Import);
    else P.Changes.Clear(Settled::Loaded);
    if (ownConverted || configConverted || configNotText) P.Changes.Mark(Change::TextConverted);
    if (configCorrected) P.Changes.Mark(Change::Settings);
    // The next save writes the sound records over the damaged file: it keeps that file first.
    if (!append) damagedDatabaseFile_ = damagedLines.empty() ? std::string() : P.DatabaseFileName;
    if (!damagedLines.empty()) P.Changes.Mark(Change::DamagedLinesLeftOut);
    // The chart window reads the chart file of the database it now shows; rows appended to the open
    // database keep the chart as it is.
    if (!append && P.RozizAForm) P.RozizAForm->DatabaseLoaded();
    app.SetScreenCursor(Cursor::Default);
    P.IsLoading = 0;
}

}  // namespace fv
