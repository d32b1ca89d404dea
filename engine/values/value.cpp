/*
 * Builds the four kinds of value and fills the two containers; a null, or a call that does not
 * suit the value's kind, changes nothing and reports nothing.
 */
#include "engine/values/value.h"

namespace engine {

Value* Value::makeDictionary() { return static_cast<Value*>((new Value(Kind::Dictionary))->releaseLater()); }
Value* Value::makeArray() { return static_cast<Value*>((new Value(Kind::Array))->releaseLater()); }

Value* Value::makeText(const std::string& text) {
    auto* value = new Value(Kind::Text);
    value->text_ = text;
    return static_cast<Value*>(value->releaseLater());
}

Value* Value::makeNumber(double number) {
    auto* value = new Value(Kind::Number);
    value->number_ = number;
    return static_cast<Value*>(value->releaseLater());
}

void Value::set(const std::string& key, Value* value) {
    if (!isDictionary() || !value) return;
    // A linear scan keeps keys unique and in first-set order: setting a, b, then a again leaves a,
    // b.
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = Held<Value>(value);
            return;
        }
    }
    members_.emplace_back(key, Held<Value>(value));
}

Value* Value::get(const std::string& key) const {
    // No kind check is needed: only set() adds members, and it refuses non-dictionaries.
    for (const auto& member : members_)
        if (member.first == key) return member.second.get();
    return nullptr;
}

void Value::append(Value* value) {
    // Unlike set(), this keeps duplicates: appending one value twice gives two elements.
    if (isArray() && value) elements_.emplace_back(value);
}

}  // namespace engine
