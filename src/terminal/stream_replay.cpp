#include "terminal/stream_replay.h"

namespace quirlane::terminal {

using console::StreamStep;
using console::TextScreen;

// The cursor mark is hidden before the text is written and shown only after it, so that it
// never shows on its way.
void StreamReplay::sendNewSteps(const TextScreen& screen, TerminalWriter& terminal) {
    if (!screen.cursorVisible()) {
        terminal.showCursor(false);
    }
    const auto& steps = screen.streamedSteps();
    for (; sentSteps_ < steps.size(); ++sentSteps_) {
        const StreamStep& step = steps[sentSteps_];
        switch (step.kind) {
            case StreamStep::Kind::glyph:
                terminal.put(step.cell);
                break;
            case StreamStep::Kind::newLine:
                terminal.newLine();
                break;
            case StreamStep::Kind::back:
                terminal.stepBack();
                break;
            case StreamStep::Kind::backToRowAbove:
                terminal.backToRowAbove();
                break;
        }
    }
    if (screen.cursorVisible()) {
        terminal.showCursor(true);
    }
}

}  // namespace quirlane::terminal
