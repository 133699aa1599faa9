// What the operator says about a measurement, for the head of its report:
// the analysis window's group "Popis měření". Every field is optional and
// holds the text as typed (UTF-8), an empty one when nothing was typed.
#pragma once

#include <string>

namespace cogcalc {

struct MeasurementDescription {
    std::string object;      // Objekt
    std::string order;       // Číslo zakázky
    std::string measuredBy;  // Měřil
    std::string instrument;  // Přístroj
    std::string temperature; // Teplota [°C], as typed
    std::string note;        // Poznámka
};

} // namespace cogcalc
