/*
 * Turns text into encrypted Base64 and back, and keeps single values in the preferences under
 * encoded keys. Both jobs rely on the settings loaded once from "Config/Storage"; without valid
 * ones, encoding and decoding give nothing. The setters pass text through StoreText and the
 * getters come back through StoredText, both under the helper password, while callers of
 * EncryptDES and DecryptDES supply their own. Masked numbers add an XOR with the installation's
 * offset, and the add helpers record an encoded copy of their result for IsVerify to compare.
 */
#include "data/profile/DesCode.h"

#include <bit>
#include <random>

#include "data/ConvertTool.h"
#include "platform/Crypto.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Utf8.h"

using namespace orvik;

namespace {

constexpr std::size_t kKeyLength = 8;

struct StorageSettings {
  Crypto::Bytes keys;  // the initialisation vector
  std::string helperPassword;
  bool valid = false;
};

// Looks at the first 8 bytes only, as KeyOf takes no more; a longer password may hold other bytes
// after them.
bool IsAsciiKey(std::string_view text) {
  if (text.size() < kKeyLength) return false;
  for (std::size_t i = 0; i < kKeyLength; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

StorageSettings LoadSettings() {
  StorageSettings settings;
  std::optional<std::string> text = Resources::LoadText("Config/Storage");
  std::optional<Json> document = text ? JsonText::Parse(*text, "Config/Storage") : std::nullopt;
  if (!document || !document->is_object()) {
    Log::Error("Config/Storage is missing or unreadable: the profile cannot be encoded or decoded");
    return settings;
  }
  const Json& keys = (*document)["Keys"];
  // An entry that is not an integer from 0 to 255 is skipped, so the list ends up shorter than 8
  // and the check below marks the settings invalid.
  if (keys.is_array() && keys.size() == kKeyLength) {
    for (const Json& byte : keys)
      if (byte.is_number_integer() && byte.get<int>() >= 0 && byte.get<int>() <= 255)
        settings.keys.push_back(static_cast<std::uint8_t>(byte.get<int>()));
  }
  settings.helperPassword = JsonText::GetString(*document, "HelperPassword");
  settings.valid = settings.keys.size() == kKeyLength && IsAsciiKey(settings.helperPassword) &&
                   settings.helperPassword.size() == kKeyLength;
  if (!settings.valid)
    Log::Error("Config/Storage needs \"Keys\" (8 bytes) and \"HelperPassword\" (8 ASCII characters)");
  return settings;
}

// The first call loads the settings and later calls reuse them, so a failed load is logged once
// and lasts for the whole run.
const StorageSettings& Settings() {
  static const StorageSettings settings = LoadSettings();
  return settings;
}

// NextCodePoint yields the replacement character for malformed bytes, but a text may also hold a
// genuine one. Comparing the consumed bytes with EF BF BD tells the two apart, so only malformed
// input is refused.
bool IsUtf8(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t start = offset;
    if (NextCodePoint(text, offset) == kReplacementCharacter &&
        text.substr(start, offset - start) != kReplacement)
      return false;
  }
  return true;
}

// The caller must have checked the password with IsAsciiKey: a text under 8 characters would be
// read past its end.
Crypto::Bytes KeyOf(std::string_view password) {
  return Crypto::Bytes(password.begin(), password.begin() + kKeyLength);
}

// The same text gives the same result on each call, as key and initialisation vector are fixed.
// Looking up an encoded key and comparing encoded records both depend on that.
std::optional<std::string> Encode(std::string_view text) {
  return DesCode::EncryptDES(text, Settings().helperPassword);
}

}  // namespace

bool DesCode::IsConfigured() { return Settings().valid; }

bool DesCode::IsUsablePassWord(std::string_view password) { return IsAsciiKey(password); }

std::string DesCode::PassWord() {
  std::string password = Prefs::GetString("KeyString");
  if (!password.empty()) return password;
  Log::Info("key in null.");
  password = Device::InstallationId().substr(0, kKeyLength);
  Prefs::SetString("KeyString", password);
  // Saved at once: a profile written with this password must never outlive it.
  Prefs::Save();
  return password;
}

std::optional<std::string> DesCode::EncryptDES(std::string_view encryptString,
                                               std::string_view password) {
  if (!IsConfigured() || !IsAsciiKey(password)) return std::nullopt;
  std::optional<Crypto::Bytes> cipher =
      Crypto::DesCbcEncrypt(KeyOf(password), Settings().keys, Crypto::ToBytes(encryptString));
  if (!cipher) return std::nullopt;
  return Crypto::Base64Encode(*cipher);
}

std::optional<std::string> DesCode::DecryptDES(std::string_view decryptString,
                                               std::string_view password) {
  if (!IsConfigured() || !IsAsciiKey(password)) return std::nullopt;
  std::optional<Crypto::Bytes> cipher = Crypto::Base64Decode(decryptString);
  if (!cipher) return std::nullopt;
  std::optional<Crypto::Bytes> plain = Crypto::DesCbcDecrypt(KeyOf(password), Settings().keys, *cipher);
  if (!plain) return std::nullopt;
  std::string text = Crypto::ToString(*plain);
  if (!IsUtf8(text)) return std::nullopt;
  return text;
}

void DesCode::StoreText(std::string_view key, std::string_view text) {
  std::optional<std::string> encodedKey = Encode(key);
  std::optional<std::string> encodedValue = Encode(text);
  // Both parts must encode before anything is written, so a failure leaves the earlier value in
  // place.
  if (!encodedKey || !encodedValue) {
    Log::Error("DesCode: cannot encode the value of ", key);
    return;
  }
  Prefs::SetString(*encodedKey, *encodedValue);
}

std::optional<std::string> DesCode::StoredText(std::string_view key, std::string_view failure) {
  if (key.empty()) {
    Log::Warning("null key");
    return std::nullopt;
  }
  std::optional<std::string> encodedKey = Encode(key);
  if (!encodedKey || !Prefs::HasKey(*encodedKey)) return std::nullopt;
  std::optional<std::string> text =
      DecryptDES(Prefs::GetString(*encodedKey), Settings().helperPassword);
  if (!text) Log::Warning(failure);
  return text;
}

template <typename T>
std::optional<T> DesCode::StoredNumber(std::string_view key, std::string_view failure) {
  std::optional<std::string> text = StoredText(key, failure);
  if (!text) return std::nullopt;
  std::optional<T> value = ConvertTool::Parse<T>(*text);
  if (!value) Log::Warning(failure);
  return value;
}

void DesCode::SetInt(std::string_view key, int val) {
  if (key.empty()) {
    Log::Warning("null key");
    return;
  }
  StoreText(key, ConvertTool::ToText(val));
}

int DesCode::GetInt(std::string_view key) {
  return StoredNumber<int>(key, "error change int").value_or(0);
}

void DesCode::SetLong(std::string_view key, std::int64_t val) {
  if (key.empty()) {
    Log::Warning("null key");
    return;
  }
  StoreText(key, ConvertTool::ToText(val));
}

std::int64_t DesCode::GetLong(std::string_view key) {
  return StoredNumber<std::int64_t>(key, "error change long").value_or(0);
}

// Empty text is not stored, so it cannot clear an earlier value; DeleteDesKey does that.
void DesCode::SetString(std::string_view key, std::string_view str) {
  if (key.empty() || str.empty()) {
    Log::Warning("null key or null str");
    return;
  }
  StoreText(key, str);
}

std::string DesCode::GetString(std::string_view key) {
  return StoredText(key, "error read string").value_or(std::string());
}

void DesCode::DeleteDesKey(std::string_view key) {
  if (key.empty()) {
    Log::Warning("null key");
    return;
  }
  if (std::optional<std::string> encodedKey = Encode(key)) Prefs::DeleteKey(*encodedKey);
}

void DesCode::SetDesInt(std::string_view key, int val) { SetInt(key, IntToView(val)); }

int DesCode::GetDesInt(std::string_view key) {
  std::optional<int> view = StoredNumber<int>(key, "error change int");
  // A missing value is answered with 0 before unmasking, since unmasking 0 would give the offset
  // itself.
  return view ? IntToMomey(*view) : 0;
}

void DesCode::SetDesFloat(std::string_view key, float val) {
  if (key.empty()) {
    Log::Warning("null key");
    return;
  }
  StoreText(key, ConvertTool::ToText(FloatToView(val)));
}

float DesCode::GetDesFloat(std::string_view key) {
  std::optional<float> view = StoredNumber<float>(key, "error change float");
  return view ? FloatToMoney(*view) : 0.0f;
}

// Zero stands for "not known yet", hence the redraw while the result is 0. The & 0x7fffffff keeps
// the offset non-negative. It is stored through SetInt, unmasked, because SetDesInt would call
// back into GetOffset.
int DesCode::GetOffset() {
  if (offset != 0) return offset;
  offset = GetInt("OFFSET");
  if (offset == 0) {
    std::random_device entropy;
    while (offset == 0) offset = static_cast<int>(entropy() & 0x7fffffff);
    SetInt("OFFSET", offset);
  }
  return offset;
}

// XOR with the same offset undoes itself: with offset 5, 12 becomes 12 ^ 5 = 9, and 9 ^ 5 gives 12
// again.
int DesCode::IntToView(int value) { return value ^ GetOffset(); }

int DesCode::IntToMomey(int view) { return view ^ GetOffset(); }

// Only mantissa bits are masked: the exponent stays, so a finite value stays finite and its
// shortest decimal text reads back to the very same bits.
float DesCode::FloatToView(float value) {
  auto bits = std::bit_cast<std::uint32_t>(value) ^ (static_cast<std::uint32_t>(GetOffset()) & 0x007fffffu);
  return std::bit_cast<float>(bits);
}

float DesCode::FloatToMoney(float view) { return FloatToView(view); }

std::string& DesCode::RecordOf(des_type type) {
  switch (type) {
    case des_type::Moeny: return money_des;
    case des_type::Mine: return mine_des;
    case des_type::Gold: break;
  }
  // Gold and any value outside the enumeration share this record.
  return golden_des;
}

void DesCode::Record(std::string_view viewText) {
  // A failed encode empties the record, which MatchesRecord reads as nothing recorded.
  RecordOf(VerifyType) = Encode(viewText).value_or(std::string());
}

bool DesCode::MatchesRecord(std::string_view viewText) {
  const std::string& recorded = RecordOf(VerifyType);
  return recorded.empty() || Encode(viewText) == recorded;
}

int DesCode::IntAdd(int view, int amount) {
  // Unsigned arithmetic makes an overflow wrap instead of being undefined as it is for int:
  // 2147483647 plus 1 gives -2147483648.
  auto real = static_cast<std::uint32_t>(IntToMomey(view)) + static_cast<std::uint32_t>(amount);
  int result = IntToView(static_cast<int>(real));
  Record(ConvertTool::ToText(result));
  return result;
}

float DesCode::FloatAdd(float view, float amount) {
  float result = FloatToView(FloatToMoney(view) + amount);
  Record(ConvertTool::ToText(result));
  return result;
}

// The view is put into text by the same ToText as in IntAdd, so equal numbers give equal records.
// VerifyType must still name the type it had when the sum was recorded.
bool DesCode::IsVerify(int view) { return MatchesRecord(ConvertTool::ToText(view)); }

bool DesCode::IsVerify(float view) { return MatchesRecord(ConvertTool::ToText(view)); }
