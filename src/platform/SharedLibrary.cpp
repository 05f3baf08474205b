/*
 * Opens a shared library by the first of several names that loads and looks up its functions, with
 * failures told as text.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace orvik {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names, std::string& error) {
  for (const char* name : names)
    if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) return;
  const char* why = dlerror();
  error = std::string(names.size() ? *names.begin() : "a library") + " cannot be opened: " +
          (why ? why : "not found");
}

void* SharedLibrary::Find(const char* name, std::string& error) const {
  // With nothing open the lookup fails too, so Bind() returns false.
  void* found = handle ? dlsym(handle, name) : nullptr;
  if (!found) error = std::string("the library has no ") + name;
  return found;
}

}  // namespace orvik
