#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvik {
struct WebResult;
}

// A remote address or link of the services: the preference of that name when a tester set
// one, else the setting in the named file under Config/. Empty (nothing is fetched or opened)
// unless one of them says otherwise.
std::string RemoteAddress(std::string_view key, std::string_view configFile);
// A list of texts from a setting file; entries that are not text read as empty.
std::vector<std::string> RemoteSettingList(std::string_view key, std::string_view configFile);
// The body of a fetch that brought text; nothing, with the log line every remote file of ours
// gives, when it failed or came empty.
const std::string* DownloadedText(const orvik::WebResult& result);
