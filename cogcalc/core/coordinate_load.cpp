/*
 * Runs the file reader against a form that only records what it is told, then plays the record
 * back to a real form; the CoordinateLoad carries everything between the two halves.
 */
#include "cogcalc/core/coordinate_load.h"

namespace cogcalc {
namespace {

class RecordingForm : public CoordinateForm {
  public:
    RecordingForm(int selectorIndex, CoordinateLoad& load)
        : selectorIndex_(selectorIndex), load_(load) {}
    int SelectorIndex() const override { return selectorIndex_; }
    void SetCoordinateText(int field, const std::string& utf8) override {
        load_.texts.emplace_back(field, utf8);
    }

  private:
    int selectorIndex_;
    CoordinateLoad& load_;
};

} // namespace

CoordinateLoad LoadCoordinateFile(const std::string& fileName, int selectorIndex) {
    CoordinateLoad load;
    RecordingForm form(selectorIndex, load);
    try {
        ReadCoordinateFile(fileName, form);
    } catch (...) {
        // Caught whatever its type; the texts recorded before the failure stay in load.
        load.failure = std::current_exception();
    }
    return load;
}

void ApplyCoordinateLoad(const CoordinateLoad& load, CoordinateForm& form) {
    for (const auto& [field, text] : load.texts)
        form.SetCoordinateText(field, text);
    if (load.failure)
        std::rethrow_exception(load.failure);
}

} // namespace cogcalc
