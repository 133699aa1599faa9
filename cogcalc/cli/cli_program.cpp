/*
 * Turns the argument list into one run of the calculator: options first, then the input, the
 * measurement, a report in text or JSON, and last the exit status. Help and version requests end
 * before the input is opened, and a usage or input error ends the run before a report is begun, so
 * nothing goes to out then. A failed computation still gets its report, and its message is added
 * to err afterwards. The gathering overload wraps the streaming one, so both take the same path.
 */
#include "cogcalc/cli/cli_program.h"

#include "cogcalc/cli/cli_options.h"
#include "cogcalc/cli/cli_outcome.h"
#include "cogcalc/cli/json_report.h"
#include "cogcalc/cli/measurement_input.h"
#include "cogcalc/cli/message_text.h"
#include "cogcalc/cli/text_report.h"
#include "common/numbers/decimal_separator.h"
#include "common/numbers/system_decimal_symbol.h"

namespace cogcalc {

namespace {

const char kProgram[] = "cogcalc-cli: ";

} // namespace

ProgramOutput RunProgram(std::span<const std::string> args, std::string_view decimalSeparator,
                         const TextSink& out) {
    ProgramOutput result;
    CliOptions options;
    try {
        options = ParseCommandLine(args);
    } catch (const UsageError& e) {
        result.status = kExitUsage;
        result.err = kProgram + OneLine(e.what()) + "\n" + UsageText();
        return result;
    }
    if (options.action == CliOptions::Action::Help) {
        out(UsageText());
        return result;
    }
    if (options.action == CliOptions::Action::Version) {
        out(VersionText());
        return result;
    }

    // Declared outside the try block because the report is made after it, when the input is
    // already gone.
    CliOutcome outcome;
    try {
        // The input is let go before the report is made: its lines are no
        // longer needed, and the report of a long table is large.
        const MeasurementInput input =
            ReadMeasurementInput(options.file, options.count, decimalSeparator);
        outcome = Measure(input, options.sigma, decimalSeparator);
    } catch (const InputError& e) {
        result.status = kExitUsage;
        result.err = kProgram + std::string(e.what()) + "\n";
        return result;
    }

    if (options.json)
        WriteJsonReport(outcome, out);
    else
        WriteTextReport(outcome, decimalSeparator, out, options.unit);
    // The two failures are tested separately, so one run can give both messages; either one makes
    // the status kExitFailed.
    if (outcome.failure)
        result.err +=
            kProgram + std::string("Výpočet těžiště selhal: ") + outcome.failure->message + "\n";
    if (outcome.analysisFailure)
        result.err += kProgram + *outcome.analysisFailure + "\n";
    result.status = outcome.Failed() ? kExitFailed : kExitSuccess;
    return result;
}

ProgramOutput RunProgram(std::span<const std::string> args, std::string_view decimalSeparator) {
    std::string text;
    // The streaming overload leaves out empty, so the gathered text is moved in once the call has
    // returned.
    ProgramOutput result =
        RunProgram(args, decimalSeparator, [&text](std::string_view piece) { text += piece; });
    result.out = std::move(text);
    return result;
}

std::string LocaleDecimalSeparator() {
    common::UpdateDecimalSeparator(common::SystemDecimalSymbol());
    return common::DecimalSeparator();
}

} // namespace cogcalc
