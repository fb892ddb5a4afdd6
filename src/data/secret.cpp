// secret.cpp - WipeSecret over explicit_bzero.
#include "data/secret.h"

#include <string.h>

void WipeSecret(std::string& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}
