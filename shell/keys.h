#pragma once
// The one table of persistent keys: every key the game reads or writes, named once, with its type
// and the default a reader gets when the key has never been written. Screens use these constants,
// never a string literal of their own. Spellings are the stored ones and must not be "fixed"
// ("paymentRecived", "laodingImages", "rulesMetaResponce"): the host layer reads the same keys.
#include <span>
#include <string>
#include <variant>

namespace engine {
class Store;
}

namespace keys {

engine::Store& currentStore();   // the current context's

// A typed key of the engine's store. `get()` reads with the table's default, `get(fallback)` with
// the caller's, `set` writes at once (visible to every later read, on any thread).
template <class T>
class Key {
public:
    Key(const char* name, T fallback) : name_(name), fallback_(std::move(fallback)) {}
    Key(std::string name, T fallback) : name_(std::move(name)), fallback_(std::move(fallback)) {}
    const std::string& name() const { return name_; }
    const T& fallback() const { return fallback_; }
    T get() const { return get(fallback_); }
    T get(const T& fallback) const;
    void set(const T& value) const { set(currentStore(), value); }
    void set(engine::Store& store, const T& value) const;   // the host's road: the store it was handed

private:
    std::string name_;
    T fallback_;
};

// Defined in keys.cpp, one pair per store type.
template <> bool Key<bool>::get(const bool& fallback) const;
template <> void Key<bool>::set(engine::Store& store, const bool& value) const;
template <> int Key<int>::get(const int& fallback) const;
template <> void Key<int>::set(engine::Store& store, const int& value) const;
template <> std::string Key<std::string>::get(const std::string& fallback) const;
template <> void Key<std::string>::set(engine::Store& store, const std::string& value) const;

using BoolKey = Key<bool>;
using IntKey = Key<int>;
using StringKey = Key<std::string>;

// A key with the value to write to it, whatever the key's type: one row of a table of writes that
// a screen makes in a fixed order. The key is one of the table below and outlives the row.
class KeyValue {
public:
    KeyValue(const BoolKey& key, bool value) : row_(Row<bool>{&key, value}) {}
    KeyValue(const IntKey& key, int value) : row_(Row<int>{&key, value}) {}
    KeyValue(const StringKey& key, const char* value) : row_(Row<std::string>{&key, value}) {}
    void write() const {
        std::visit([](const auto& row) { row.key->set(row.value); }, row_);
    }

private:
    template <class T>
    struct Row {
        const Key<T>* key;
        T value;
    };
    std::variant<Row<bool>, Row<int>, Row<std::string>> row_;
};

// Every row, first to last.
void write(std::span<const KeyValue> rows);

// Shell, touch and sound.
inline const BoolKey touchState{"touchState", true};
inline const BoolKey soundState{"soundState", false};
inline const BoolKey effectState{"effectState", false};
inline const IntKey sceneTurn{"sceneTurn", 0};
inline const BoolKey statusExit{"statusExit", false};
inline const BoolKey touchStateParentScene{"touchStateParentScene", false};
inline const IntKey HandPointerPosition{"HandPointerPosition", 0};

// Banner and ads.
inline const BoolKey bannerAllowed{"bannerAllowed", false};
inline const BoolKey scaleY{"scaleY", false};
inline const IntKey adData{"adData", 0};
inline const BoolKey isAdLoaded{"isAdLoaded", false};
inline const BoolKey unityAdLoaded{"unityAdLoaded", false};
inline const IntKey interstitialCanShow{"interstitialCanShow", 0};
inline const BoolKey isOnLoading{"isOnLoading", false};
// "video<code>Viewed" for the twelve rewarded-video codes 10-13, 20-23, 30-33.
BoolKey videoViewed(int code);
bool isVideoCode(int code);

// Main menu, its overlay and the start-up screens.
inline const BoolKey isOnMain{"isOnMain", false};
inline const BoolKey isAdShowing{"isAdShowing", false};
inline const BoolKey firstStart{"firstStart", false};
inline const IntKey useCase{"useCase", 0};
inline const IntKey load{"load", 0};
inline const IntKey show{"show", 0};
inline const StringKey rulesMetaResponce{"rulesMetaResponce", ""};
inline const StringKey rulesExitMetaResponce{"rulesExitMetaResponce", ""};
inline const StringKey exitImagePath{"exitImagePath", ""};
inline const StringKey adImagePath{"adImagePath", ""};
inline const StringKey newImagePath{"newImagePath", ""};
inline const BoolKey laodingImages{"laodingImages", false};
inline const BoolKey downloadAdImageComplete{"downloadAdImageComplete", false};
inline const BoolKey downloadExitImageComplete{"downloadExitImageComplete", false};
inline const BoolKey downloadThumbImageComplete{"downloadThumbImageComplete", false};

// Customer tailoring.
inline const IntKey initialColourSelected{"initialColourSelected", 0};
inline const IntKey styleSelected{"styleSelected", 0};
inline const IntKey colourSelected{"colourSelected", 0};
inline const BoolKey paymentRecived{"paymentRecived", false};

}  // namespace keys
