// What the operator says about a measurement, for the head of its report:
// the analysis window's group "Popis měření". Every field is optional and
// holds the text as typed (UTF-8), an empty one when nothing was typed.
//
// Two kinds of field: those of one measurement (object, order, customer,
// report number, date, note), emptied when another coordinate file is
// loaded, and those of the operator's workplace (who measured, the
// instrument, the coordinate system), which stay and are kept between runs.
#pragma once

#include <string>

namespace cogcalc {

struct MeasurementDescription {
    std::string object;       // Objekt
    std::string order;        // Číslo zakázky
    std::string measuredBy;   // Měřil
    std::string instrument;   // Přístroj
    std::string temperature;  // Teplota [°C], as typed
    std::string note;         // Poznámka
    std::string customer;     // Zákazník
    std::string reportNumber; // Číslo protokolu
    std::string frame;        // Souřadnicový systém
    std::string measuredOn;   // Datum měření, as typed ("20. 12. 2026")
};

} // namespace cogcalc
