#pragma once
#include <string>
#include <string_view>

#include "platform/Json.h"

// A JSON document read into a live map with a template copy beside it. A key missing from the
// live map is filled from the template the first time it is read, so data written by an older
// version of the game gains new keys with their template values.
class IJsonData {
 public:
  // Loads the JSON resource "Data/" + `fileName` as both the live map and the template.
  explicit IJsonData(std::string_view fileName);
  virtual ~IJsonData() = default;
  IJsonData(const IJsonData&) = delete;
  IJsonData& operator=(const IJsonData&) = delete;

  // The live value; a key missing from both maps is a data error (logged) and reads as null.
  // The reference lasts until the next call that may add a key (any Get or Set).
  const orvik::Json& GetProperty(std::string_view key);
  const orvik::Json& GetProperty(std::string_view key, std::string_view secondKey);
  void SetProperty(std::string_view key, orvik::Json value);
  void SetProperty(std::string_view key, std::string_view secondKey, orvik::Json value);
  // The whole live document, as it would be saved.
  const orvik::Json& Document() const { return miniJsonData; }

 protected:
  IJsonData() = default;
  // The resource "Data/" + `fileName` as a JSON object; a missing or broken resource logs a
  // line and gives the empty object.
  static orvik::Json LoadDocument(std::string_view fileName);

  std::string documentName;
  orvik::Json miniJsonData = orvik::Json::object();
  orvik::Json miniOriginalFileJsonData = orvik::Json::object();

 private:
  orvik::Json* FindOrFill(std::string_view key, bool reportMissing);
};
