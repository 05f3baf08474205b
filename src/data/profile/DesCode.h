#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The symmetric codec that keeps the profile from being read or edited by hand: DES-CBC with
// PKCS #7 padding, UTF-8 text in, standard Base64 out, keyed by a per-installation password.
// The initialisation vector and the helpers' own password are settings read once from
// "Config/Storage"; they never change, or existing save files would stop decoding.
//
// The same class carries helpers that keep single numbers and texts in the preferences store
// in encoded form (both key and value encoded), with a masked "view" form for numbers.
class DesCode {
 public:
  enum class des_type { Gold = 0, Moeny = 1, Mine = 2 };

  // The profile password: the preferences' "KeyString", made once from the installation's
  // identifier (first 8 characters) when missing, with the log line "key in null.".
  static std::string PassWord();
  // Whether the codec can work with a password: 8 characters or more, ASCII in its first 8.
  static bool IsUsablePassWord(std::string_view password);

  // Nothing on any failure: a password shorter than 8 characters (or not ASCII in its first 8),
  // text that is not Base64, a wrong length, bad padding, a different password, bytes that are
  // not UTF-8, or a missing codec setting. Only the first 8 characters of the password count.
  static std::optional<std::string> EncryptDES(std::string_view encryptString,
                                               std::string_view password);
  static std::optional<std::string> DecryptDES(std::string_view decryptString,
                                               std::string_view password);

  // False when "Config/Storage" is missing or malformed (logged once); the codec then refuses
  // everything, and callers must not mistake that for damaged data.
  static bool IsConfigured();

  // Encoded preferences. An empty key logs "null key" and stores nothing; a stored value that
  // does not decode logs "error change int" ("error change long", "error read string") and
  // reads as 0 (no text). An absent key reads as 0 (no text) without a log line.
  static void SetInt(std::string_view key, int val);
  static int GetInt(std::string_view key);
  static void SetLong(std::string_view key, std::int64_t val);
  static std::int64_t GetLong(std::string_view key);
  static void SetString(std::string_view key, std::string_view str);
  static std::string GetString(std::string_view key);
  static void DeleteDesKey(std::string_view key);

  // Masked numbers: stored in their view form, read back as the real value.
  static void SetDesInt(std::string_view key, int val);
  static int GetDesInt(std::string_view key);
  static void SetDesFloat(std::string_view key, float val);
  static float GetDesFloat(std::string_view key);

  // The view form and back; a value converted to its view and back is that same value.
  static int IntToView(int value);
  static int IntToMomey(int view);
  static float FloatToView(float value);
  static float FloatToMoney(float view);
  // The installation's mask: "OFFSET" in the encoded preferences, drawn (non-zero) when absent.
  static int GetOffset();

  // The view of the real value of `view` plus `amount`. The result is also recorded, encoded,
  // as the reference value of VerifyType, so IsVerify can tell a view that was changed
  // behind the helpers' back.
  static int IntAdd(int view, int amount);
  static float FloatAdd(float view, float amount);
  static bool IntEqual(int view, int value) { return IntToMomey(view) == value; }
  static bool FloatEqual(float view, float value) { return FloatToMoney(view) == value; }
  // True when nothing is recorded for VerifyType yet, or when `view` is the recorded value.
  static bool IsVerify(int view);
  static bool IsVerify(float view);

  static inline int offset = 0;
  static inline std::string golden_des;
  static inline std::string money_des;
  static inline std::string mine_des;
  static inline des_type VerifyType = des_type::Gold;

 private:
  static std::string& RecordOf(des_type type);
  static std::optional<std::string> StoredText(std::string_view key, std::string_view failure);
  template <typename T>
  static std::optional<T> StoredNumber(std::string_view key, std::string_view failure);
  static void StoreText(std::string_view key, std::string_view text);
  static void Record(std::string_view viewText);
  static bool MatchesRecord(std::string_view viewText);
};
