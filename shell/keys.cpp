/*
 * Moves typed key values in and out of the engine's store, one `get` and `set` pair per value
 * type. Reads go to the current context's store; writes go to the store handed in, which the
 * one-argument `set` fills from `currentStore()`.
 */
#include "shell/keys.h"

#include "engine/engine.h"

namespace keys {

engine::Store& currentStore() { return engine::get().store; }

template <>
bool Key<bool>::get(const bool& fallback) const { return engine::get().store.getBool(name_, fallback); }
template <>
void Key<bool>::set(engine::Store& store, const bool& value) const { store.setBool(name_, value); }

template <>
int Key<int>::get(const int& fallback) const { return engine::get().store.getInt(name_, fallback); }
template <>
void Key<int>::set(engine::Store& store, const int& value) const { store.setInt(name_, value); }

template <>
std::string Key<std::string>::get(const std::string& fallback) const {
    return engine::get().store.getString(name_, fallback);
}
template <>
void Key<std::string>::set(engine::Store& store, const std::string& value) const {
    store.setString(name_, value);
}


void write(std::span<const KeyValue> rows) {
    for (const KeyValue& row : rows) row.write();
}

// Both digits are checked: 23 splits into 2 and 3 and passes, 14 fails on its units, 40 on its
// tens.
bool isVideoCode(int code) {
    const int tens = code / 10, units = code % 10;
    return tens >= 1 && tens <= 3 && units >= 0 && units <= 3;
}

BoolKey videoViewed(int code) { return BoolKey("video" + std::to_string(code) + "Viewed", false); }

}  // namespace keys
