#pragma once
// The remote settings that change what a table answers, read from the remote configuration.
namespace Tarvel {

struct RemoteTableSettings {
    static constexpr const char* SeamName = "RemoteTableSettings";
    virtual ~RemoteTableSettings() = default;
    // The remote setting "require_card_level5".
    virtual bool isRequireCardLv5() const = 0;
};

}  // namespace Tarvel
