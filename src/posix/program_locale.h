#pragma once

namespace quirlane::posix {

// Makes the program's own messages (its help, its refusals of a command line, its failures) speak
// the language that the locale's messages category asks for (LANGUAGE, LC_ALL, LC_MESSAGES or
// LANG), when it is a language the game ships a catalogue for and that catalogue, installed with
// the game, is trusted as the installed list is and sound (catalogue_check.h); the game's screens
// never change. Only the messages' category and the character set they are written in (LC_CTYPE)
// are taken from the environment: numbers and everything else keep the C locale's rules. A game
// that was never installed, a language with no catalogue, or a catalogue that is not trusted or
// not sound, stays in English throughout, the C library's own words for a system error included.
void setUpProgramMessages();

}  // namespace quirlane::posix
