#pragma once

namespace quirlane::windows {

// Makes the program's own messages (its help, its refusals of a command line, its failures) speak
// French when the user's interface language is French, of any country, and the French catalogue
// built into the program (built_in_catalogue.h) is sound (catalogue_check.h); the game's screens
// never change. Any other language, or a catalogue that is not sound, keeps them in English. The
// messages are written in UTF-8, the console's output code page while the program runs.
void setUpProgramMessages();

}  // namespace quirlane::windows
