// secret.h - overwriting a secret (a password) before its memory is given back.
#pragma once

#include <string>

// Overwrites the secret's bytes where the optimiser cannot drop the writes, and empties it.
void WipeSecret(std::string& secret);
