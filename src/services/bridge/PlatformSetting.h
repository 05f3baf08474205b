#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Singleton.h"
#include "shared/PayVersionItemType.h"
#include "shared/PlatformItemType.h"

// The distribution settings of this installation: the edition (PayVersionType) and the
// switches the host application may send (more-games and about buttons, offer variants,
// event screens). They start from the profile or their defaults; the host overrides them
// through the receivers, each taking one text and parsing it strictly: a flag is "true" or
// "false" in any case, an operator or channel only its exact member name, the edition only a
// single digit 0 to 6. Text that does not parse is logged, escaped, and changes nothing. The
// channel calls (exit, more games, about) go to the host.
class PlatformSetting : public orvik::SingletonBase<PlatformSetting> {
 public:
  PlatformSetting();

  bool finishedLevel = false;
  bool isATypeBag = false;
  bool isBTypeBag = false;
  bool isCTypeBag = false;
  bool playBreathingEffect = false;
  bool playFingerGuide = false;
  bool showMoreGame = false;
  bool showAboutInfo = false;
  std::string telephoneNumber = "-";
  std::string appName = "Orvik Kart";
  bool isOpenActivity = false;
  bool isOpenExchangeActivity = false;
  bool isOpenSmashEgg = false;
  bool isOpenLuckyNumbersActivity = false;
  bool isOpenClearanceRedPaper = false;
  bool isOpenGamePlayingActivity = false;
  bool isShowComplainBtn = false;
  bool isOpenCommonGiftType = false;
  PayVersionItemType payVersionType = PayVersionItemType::LiBaoBai;
  PlatformItemType platformType = PlatformItemType::YiDong;
  ChannelItemType channelType = ChannelItemType::Default;

  // Longer numbers are cut here: the about text has room for a telephone number, no more.
  static constexpr std::size_t kMaxTelephoneChars = 32;

  PayVersionItemType PayVersionType() const { return payVersionType; }
  PlatformItemType PlatformType() const { return platformType; }
  ChannelItemType ChannelType() const { return channelType; }
  bool ShowMoreGame() const { return showMoreGame; }
  bool ShowAboutInfo() const { return showAboutInfo; }

  // The results' next-level button marks a finished level for the rating prompt.
  void SetLevelFinishState(bool state) { finishedLevel = state; }

  void SetATypeBagState(std::string_view value);
  void SetBTypeBagState(std::string_view value);
  void SetCTypeBagState(std::string_view value);
  void SetPlayBreathingEffectState(std::string_view value);
  void SetPlayFingerGuideState(std::string_view value);
  void SetPlatformType(std::string_view value);
  void SetChannelType(std::string_view value);
  // The edition's number; stored in the profile by its member name.
  void SetPayVersionType(std::string_view value);
  void SetShowMoreGame(std::string_view value);
  void SetShowAboutInfo(std::string_view value);
  // Control characters are dropped and the number is cut to kMaxTelephoneChars.
  void SetTelephoneNumber(std::string_view value);
  // Switches the game's music on or off, and keeps the choice in the profile.
  void SetGameMusicEnable(std::string_view value);
  void SetOpenActivity(std::string_view value);
  void SetOpenExchangeActivity(std::string_view value);
  void SetOpenSmashEgg(std::string_view value);
  void SetOpenLuckyNumbersActivity(std::string_view value);
  void SetOpenClearanceRedPaper(std::string_view value);
  void SetOpenGamePlayingActivity(std::string_view value);
  void SetIsShowComplainBtn(std::string_view value);
  void SetOpenCommonGiftType(std::string_view value);

  void ExitGame();
  void MoreGame();
  void AboutInfo();
  // The phone's information as JSON text. Only the version code and the channel id are taken
  // from the host's answer (short plain text, or empty); the device identifiers (IMEI, IMSI,
  // MAC) are never read and always hold placeholders.
  std::string GetPhoneInfoJsonData();

 private:
  // Parses a flag for the receiver `name`; false, with a log line, when the text is no flag.
  static bool ReceiveFlag(std::string_view name, std::string_view value, bool& field);
  // Stores a received flag in the profile too, under `key`.
  static void ReceiveStoredFlag(std::string_view name, std::string_view key, std::string_view value,
                                bool& field);
};
