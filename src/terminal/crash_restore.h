// Gives the terminal back when the program dies of a fatal signal (SEGV,
// ABRT, BUS, FPE, ILL): the restoring bytes and the original terminal modes
// are written from the signal handler with async-signal-safe calls, then
// the signal is raised again with its default action. The handler runs on
// a stack of its own (sigaltstack), so a stack overflow gives the terminal
// back too.
//
// A signal handler cannot be handed an object, so what it needs is kept in
// one static record: the only process-wide state of the program, armed
// while the terminal is taken and disarmed when it is given back.
#pragma once

#include <termios.h>

#include <string_view>

namespace ansireel {

void ArmCrashRestore(int fd, const termios& original, std::string_view restore_bytes);
void DisarmCrashRestore();

}  // namespace ansireel
