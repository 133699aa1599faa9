/*
 * Turns the program's arguments into a CliOptions in one pass from left to right, and supplies the
 * help and version texts. ParseCommandLine hands the values of --count and --sigma to their own
 * parsers, which report bad text as a UsageError that starts with the option's name. The first
 * error ends the parse, so the caller gets either finished options or an exception.
 */
#include "cogcalc/cli/cli_options.h"

#include "cogcalc/view/stated_sigma.h"

#include <charconv>

#ifndef MECHCALC_VERSION
// A definition from the build must be a quoted string, because VersionText appends it to a
// std::string.
#define MECHCALC_VERSION "0"
#endif

namespace cogcalc {

namespace {

int ParseCount(const std::string& text) {
    int value = 0;
    // from_chars stops at the first character that does not fit, so the end is checked as well:
    // "3x" reads 3 but leaves end at the x and is refused. Empty text and overflow come back in
    // error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 2 || value > 5)
        throw UsageError("--count: počet zavěšení musí být celé číslo 2 až 5, ne '" + text + "'.");
    return value;
}

std::optional<double> ParseSigma(const std::string& text) {
    try {
        return ParseStatedSigma(text);
    } catch (const SigmaError& e) {
        throw UsageError(std::string("--sigma: ") + e.what());
    }
}

} // namespace

CliOptions ParseCommandLine(std::span<const std::string> args) {
    CliOptions options;
    // A flag of its own, because an empty argument also counts as the file and options.file could
    // not show that.
    bool haveFile = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const std::string& name) -> std::string {
            if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0)
                return arg.substr(name.size() + 1);
            if (i + 1 >= args.size())
                throw UsageError(name + ": chybí hodnota.");
            // Moves the loop's own i, so the value is not read again as an option or a file. It is
            // taken as it stands, even when it starts with "-".
            return args[++i];
        };
        auto is = [&](const std::string& name) {
            return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
        };
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            // Returns at once: no file is needed and later arguments are not examined, but an
            // error in an earlier one has already been thrown.
            options.action = CliOptions::Action::Help;
            return options;
        } else if (!optionsEnded && arg == "--version") {
            options.action = CliOptions::Action::Version;
            return options;
        } else if (!optionsEnded && arg == "--json") {
            options.json = true;
        } else if (!optionsEnded && is("--count")) {
            options.count = ParseCount(value("--count"));
        } else if (!optionsEnded && is("--sigma")) {
            options.sigma = ParseSigma(value("--sigma"));
        } else if (!optionsEnded && is("--unit")) {
            options.unit = value("--unit");
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to come here and becomes the file; "--json=1" does come
            // here, since --json is matched only whole.
            throw UsageError("Neznámá volba '" + arg + "'.");
        } else {
            if (haveFile)
                throw UsageError("Zadejte jen jeden soubor.");
            options.file = arg;
            haveFile = true;
        }
    }
    if (!haveFile)
        throw UsageError("Chybí soubor s měřením.");
    return options;
}

// The range 2 to 5 and the unit mm are written out in the text, so they must change together with
// ParseCount and CliOptions::unit.
std::string UsageText() {
    return "Použití: cogcalc-cli [--count N] [--sigma S] [--unit U] [--json] SOUBOR\n"
           "\n"
           "Poloha těžiště ze zavěšení a její analýza metodou nejmenších čtverců.\n"
           "\n"
           "SOUBOR (- je standardní vstup) je buď soubor souřadnic, jaký načítá okno\n"
           "cogcalc (záznamy po čtyřech řádcích: číslo bodu, x, y, z), nebo tabulka: jeden\n"
           "řádek na zavěšení se šesti čísly A.x A.y A.z B.x B.y B.z oddělenými čárkami,\n"
           "středníky, tabulátory nebo mezerami. Prázdné řádky a řádky začínající #\n"
           "se přeskakují, řádky bez čísla (záhlaví) jen před prvním řádkem s číslem. Ten\n"
           "rozhodne: jedno číslo je soubor souřadnic, víc čísel tabulka, a v tabulce musí\n"
           "mít každý další řádek, který není prázdný ani komentář, šest čísel.\n"
           "\n"
           "  --count N   kolik zavěšení souboru souřadnic použít (2 až 5)\n"
           "  --sigma S   standardní nejistota jedné souřadnice, ve stejných jednotkách;\n"
           "              kladné číslo s desetinnou čárkou nebo tečkou\n"
           "  --unit U    jednotka souřadnic, kterou nese každá délka textového výstupu\n"
           "              (bez volby mm)\n"
           "  --json      výsledek jako jeden objekt JSON\n"
           "  --help      tento text\n"
           "  --version   verze programu\n"
           "\n"
           "Návratový kód: 0 vše spočteno, 1 výpočet nebo analýza selhaly,\n"
           "2 chybné použití, nečitelný soubor, text, který není číslo, nebo výstup,\n"
           "který nejde zapsat.\n";
}

std::string VersionText() {
    return std::string("cogcalc-cli ") + MECHCALC_VERSION + "\n";
}

} // namespace cogcalc
