#pragma once
// Opens a web address in the user's browser (the credits and licence pages).
// Only http and https addresses are opened; anything else is refused and
// logged. True when the browser was asked.
bool Shell_Open(const char* address);
