/*
 * Runs the command-line authoring tools: rebuilding a ground text, estimating the difficulty of
 * the stages and generating a layout. `RunAuthoringTools` picks the command from the first word,
 * has `Arguments::Parse` sort the rest, and starts the work only while the shared `Usage` holds no
 * error. Results go to `out` and complaints to `err`. The exit status is 0 for success, 1 when the
 * work itself failed and 2 for a bad command line, which also prints the usage text. Commands that
 * build scene objects destroy them before returning.
 */
#include "game/authoring/AuthoringTools.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/format/NumberFormat.h"
#include "engine/json/JsonUtility.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "game/authoring/GroundProcessor.h"
#include "game/authoring/LevelGenerator.h"
#include "game/authoring/StageHelper.h"
#include "game/level/Database.h"

namespace Quenza::Gulmora {

namespace {

/// A bad command line: its one line.
struct Usage {
    // Empty means that the command line is good so far; the parser and the commands test this
    // instead of a separate flag.
    std::string error;
};

/// The options after a command: `--name value` pairs among `allowed`, and positional words.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> named;

    // Starts at index 1 because args[0] is the command itself. The loop ends at the first error,
    // so the message names the earliest mistake, and what was gathered by then must not be used.
    static Arguments Parse(const std::vector<std::string>& args, const std::vector<std::string>& allowed, Usage& usage) {
        Arguments a;
        for (std::size_t i = 1; i < args.size() && usage.error.empty(); ++i) {
            const std::string& arg = args[i];
            // True unless the word begins with two dashes, so "-x" counts as a positional word and
            // is left to the caller's count check.
            if (arg.rfind("--", 0) != 0) {
                a.positional.push_back(arg);
                continue;
            }
            if (std::find(allowed.begin(), allowed.end(), arg) == allowed.end()) {
                usage.error = "unknown option '" + arg + "' for " + args[0];
            } else if (i + 1 >= args.size() || args[i + 1].empty()) {
                // An empty value is refused like a missing one, so a named option never holds an
                // empty string.
                usage.error = "option " + arg + " needs a value";
            } else {
                // The increment consumes the value, whatever it looks like: "--out --seed" stores
                // "--seed" as the path instead of reading it as an option.
                a.named.emplace_back(arg, args[++i]);
            }
        }
        return a;
    }
    // The search runs to the end, so the last of repeated options wins: "--seed 1 --seed 2" gives
    // "2". An option that was not given returns nullopt.
    std::optional<std::string> Get(const std::string& name) const {
        std::optional<std::string> found;
        for (const auto& [n, v] : named)
            if (n == name) found = v;
        return found;
    }
};

// Returns null after reporting the reason, so callers just return 1 without a message of their
// own.
std::shared_ptr<Database> LoadCatalogue(std::ostream& err) {
    std::string error;
    std::shared_ptr<Database> database = Database::LoadFromContent(&error);
    if (!database) err << "gulmora-tools: the stage catalogue cannot be read: " << error << "\n";
    return database;
}

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        err << "gulmora-tools: cannot write '" << path << "'\n";
        return false;
    }
    return true;
}

// --- ground ----------------------------------------------------------------------------------------------

int Ground(const Arguments& a, std::ostream& out, std::ostream& err) {
    // Shared by the file read and the parse below; each failure prints it before anything else can
    // overwrite it.
    std::string reason;
    const std::optional<std::string> text = Engine::FileReader::ReadText(a.positional[0], &reason);
    if (!text) {
        err << "gulmora-tools: cannot read '" << a.positional[0] << "': " << reason << "\n";
        return 1;
    }
    Engine::GameObject* host = Engine::GameObject::Create("Ground");
    auto* ground = host->AddComponent<GroundProcessor>();
    ground->jsonInput = *text;
    if (!ground->DeserializeGroundData(&reason)) {
        err << "gulmora-tools: '" << a.positional[0] << "' is not a ground text: " << reason << "\n";
        // The templates do not exist yet at this point, so the host is the only object to clean
        // up.
        Engine::Object::DestroyImmediate(host);
        return 1;
    }
    // One plain template per piece id, so that every piece of the text is built.
    Engine::GameObject* templates = Engine::GameObject::Create("Ground Templates");
    // Switched off before the pieces are added beneath it, so the templates stay inactive in the
    // scene while serving as sources for the spawned pieces.
    templates->SetActive(false);
    for (const auto& group : ground->groundData.elts) {
        Engine::GameObject* piece = Engine::GameObject::Create(group.first, templates->transform());
        piece->AddComponent<GroundElement>()->Id = group.first;
        ground->groundPrefabs.push_back({group.first, Engine::Ref<Engine::GameObject>(piece)});
    }
    // Must follow the loop above, which registers a template for each piece id in the parsed data.
    ground->Spawn();
    // Taken from the spawned pieces and not from the parsed input, so the counts and the written
    // file show what was really built.
    const GroundData built = ground->CurrentLayout();
    out << "Ground '" << ground->groundData.presetId << "': " << ground->groundElements.size() << " pieces\n";
    for (const auto& [id, pieces] : built.elts) out << "  " << id << ": " << pieces.size() << "\n";
    int status = 0;
    if (auto path = a.Get("--out")) {
        // Starting from a copy of the data that was read keeps its other fields, such as the skin;
        // only the ground text is replaced.
        GroundSerializedData serialized = ground->groundSerializedData;
        serialized.GroundJson = built.ToJson();
        if (WriteFile(*path, Engine::JsonUtility::ToJson(serialized), err)) out << "Wrote " << *path << "\n";
        else status = 1;
    }
    // Reached after a failed write too, which only sets the status, so both object trees are
    // always removed here.
    Engine::Object::DestroyImmediate(host);
    Engine::Object::DestroyImmediate(templates);
    return status;
}

// --- hardness --------------------------------------------------------------------------------------------

int Hardness(std::ostream& out, std::ostream& err) {
    std::shared_ptr<Database> database = LoadCatalogue(err);
    if (!database) return 1;
    // The widths 6, 12, 8, 10, 8 and 10 are repeated in the rows below; change both together or
    // the columns drift apart.
    out << std::left << std::setw(6) << "stage" << std::setw(12) << "level" << std::right << std::setw(8) << "edibles"
        << std::setw(10) << "estimate" << std::setw(8) << "stored" << std::setw(10) << "end size" << "  missions\n";
    int status = 0;
    for (std::size_t i = 0; i < database->allLevels.size(); ++i) {
        const auto& level = database->allLevels[i];
        // Stages are numbered from 1 for the reader, while `LevelError` takes the index from 0.
        out << std::left << std::setw(6) << i + 1;
        if (!level) {
            out << "unreadable: " << database->LevelError(static_cast<int>(i)) << "\n";
            // A bad stage marks the whole run as failed, but the loop goes on so that the others
            // still get their rows.
            status = 1;
            continue;
        }
        std::string reason;
        const std::filesystem::path file = std::filesystem::path(Engine::Application::dataPath()) / level->jsonAssetReference;
        const std::optional<std::string> text = Engine::FileReader::ReadText(file, &reason);
        // `reason` comes from whichever step failed: the file read if there is no text, otherwise
        // the layout parser.
        std::optional<LevelData> layout = text ? LevelData::FromJson(*text, &reason, level->jsonAssetReference) : std::nullopt;
        // Alignment stays in force until changed, unlike the width, so it turns to the right here
        // for the number columns that follow.
        out << std::setw(12) << level->Name << std::right;
        if (!layout) {
            out << "  layout unreadable: " << reason << "\n";
            status = 1;
            continue;
        }
        const std::vector<HardnessItem> items = HardnessWalk::ItemsOf(*layout, *database);
        const HardnessWalk walk = HardnessWalk::Run(*level, database->playerConfig, items);
        // A coin stage is labelled as such whatever the walk found about its missions.
        const char* missions = level->isCoinLevel ? "coin stage" : walk.missionsCleared ? "cleared" : "not reached";
        out << std::setw(8) << items.size() << std::setw(10) << walk.score << std::setw(8) << level->hardnessScore
            << std::setw(10) << walk.finalLevel << "  " << missions << "\n";
    }
    return status;
}

// --- generate --------------------------------------------------------------------------------------------

int Generate(const Arguments& a, std::ostream& out, std::ostream& err, Usage& usage) {
    int32_t seed = 7;
    int32_t map = 0;
    if (auto v = a.Get("--seed")) {
        auto n = Engine::NumberFormat::ParseInt32(*v);
        // The comma expression stores the message and returns 2; `RunAuthoringTools` then prints
        // it with the usage text.
        if (!n) return usage.error = "option --seed needs a whole number, got '" + *v + "'", 2;
        seed = *n;
    }
    if (auto v = a.Get("--tilemap")) {
        auto n = Engine::NumberFormat::ParseInt32(*v);
        // The number later indexes `kit.tilemaps`, so anything outside 0 to 2 is stopped here.
        if (!n || *n < 0 || *n > 2) return usage.error = "option --tilemap needs 0, 1 or 2, got '" + *v + "'", 2;
        map = *n;
    }
    // With the default seed of 7 the file is named Generated_7.json; a relative path lands in the
    // working directory.
    const std::string path = a.Get("--out").value_or("Generated_" + std::to_string(seed) + ".json");
    std::shared_ptr<Database> database = LoadCatalogue(err);
    if (!database) return 1;
    GeneratorKit kit = GeneratorKit::Build(*database);
    if (kit.groups.empty()) {
        err << "gulmora-tools: the catalogue has no plain edible of size 1 to 3 to place\n";
        return 1;
    }
    Engine::GameObject* host = Engine::GameObject::Create("Generator");
    auto* creator = host->AddComponent<ProcedureLevelCreator>();
    // The creator takes its inputs from these fields, so they are all set before `GenerateLevel`
    // runs.
    creator->database = database;
    creator->tilemaps = kit.tilemaps;
    creator->spawnables = kit.groups;
    creator->selectedTilemapIndex = map;
    creator->seed = seed;
    creator->GenerateLevel();
    int status = 0;
    // Without a parent stage an empty layout goes through the same checks below, instead of a null
    // pointer being followed.
    const LevelData layout = creator->ParentStage() ? ExportGeneratedLayout(*creator->ParentStage()) : LevelData{};
    std::string reason;
    const std::optional<std::string> text = layout.ToJson(&reason);
    // What the game cannot read back is the generator's fault: it is reported, never written.
    std::optional<LevelData> back = text ? LevelData::FromJson(*text, &reason, path) : std::nullopt;
    std::vector<std::string> problems;
    if (back) problems = database->ValidateLayout(*database->customLevelDefinition, *back);
    // Three conditions must hold before anything is written: the text parses, validation finds no
    // problem, and the parsed layout equals the exported one. The message follows the same order
    // and gives only the first problem.
    if (!back || !problems.empty() || !(*back == layout)) {
        err << "gulmora-tools: the generated layout does not read back: "
            << (!back ? reason : !problems.empty() ? problems.front() : std::string("it reads differently")) << "\n";
        status = 1;
    } else if (!WriteFile(path, *text, err)) {
        status = 1;
    } else {
        out << "Wrote " << path << ": " << creator->SpawnedSpawnables().size() << " groups, " << back->ItemCount()
            << " edibles on " << back->BlockData.size() << " blocks (tile map "
            << kit.tilemaps[static_cast<std::size_t>(map)]->TilemapID << ", seed " << seed << ")\n"
            << "Play it with: gulmora --level " << path << "\n";
    }
    // The stage is destroyed on its own, apart from the generator host, and the kit's root may
    // already be gone, so both are tested first.
    if (Engine::GameObject* stage = creator->ParentStage()) Engine::Object::DestroyImmediate(stage);
    Engine::Object::DestroyImmediate(host);
    if (Engine::GameObject* root = kit.root.Get()) Engine::Object::DestroyImmediate(root);
    return status;
}

} // namespace

std::string AuthoringToolsUsage() {
    return "Usage: gulmora-tools COMMAND [options]\n"
           "\n"
           "  ground FILE [--out OUT]   read a ground text ({\"GroundJson\": ..., \"GroundSkin\": ...}), build its\n"
           "                            pieces, list them by piece id and write the rebuilt text to OUT\n"
           "  hardness                  the difficulty estimate of every stage: one row per stage, in stage order\n"
           "  generate [--seed N] [--tilemap 0|1|2] [--out OUT]\n"
           "                            a procedural layout from seed N (default 7) on a tile map (0 square, 1 wide,\n"
           "                            2 cross), written to OUT (default Generated_N.json) in the level file format\n"
           "  --help                    print this text\n";
}

// Takes the words after the program name, so args[0] is the command. Asking for help is a success
// and prints to `out`; the same text after a mistake goes to `err`.
int RunAuthoringTools(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Usage usage;
    // Stays 2 unless a command runs and replaces it.
    int status = 2;
    if (args.empty()) {
        usage.error = "no command given";
    } else if (args[0] == "--help" || args[0] == "-h") {
        out << AuthoringToolsUsage();
        return 0;
    } else if (args[0] == "ground") {
        Arguments a = Arguments::Parse(args, {"--out"}, usage);
        // Checked only when parsing succeeded, so an earlier message is not overwritten. Both
        // "ground" alone and "ground a b" end here.
        if (usage.error.empty() && a.positional.size() != 1) usage.error = "ground needs one ground file";
        if (usage.error.empty()) status = Ground(a, out, err);
    } else if (args[0] == "hardness") {
        Arguments a = Arguments::Parse(args, {}, usage);
        if (usage.error.empty() && !a.positional.empty()) usage.error = "hardness takes no argument, got '" + a.positional[0] + "'";
        if (usage.error.empty()) status = Hardness(out, err);
    } else if (args[0] == "generate") {
        Arguments a = Arguments::Parse(args, {"--seed", "--tilemap", "--out"}, usage);
        if (usage.error.empty() && !a.positional.empty()) usage.error = "generate takes no argument, got '" + a.positional[0] + "'";
        // Gets `usage` as well, since its option values are checked inside the command and may
        // still turn out bad.
        if (usage.error.empty()) status = Generate(a, out, err, usage);
    } else {
        usage.error = "unknown command '" + args[0] + "'";
    }
    // Tested after the command has returned, so that an error set by `Generate` is reported in the
    // same way as one from parsing.
    if (!usage.error.empty()) {
        err << "gulmora-tools: " << usage.error << "\n\n" << AuthoringToolsUsage();
        return 2;
    }
    return status;
}

} // namespace Quenza::Gulmora
