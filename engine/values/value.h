#pragma once
// Reference-counted value objects: a dictionary with string keys (kept in insertion order), an
// array, a text, and a number. The message bridge turns them into JSON.
//
// Containers hold their elements (see core/counted.h); `make...` factories hand the first
// ownership to the release pool like every other engine object.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/counted.h"

namespace engine {

class Value : public Counted {
public:
    enum class Kind { Dictionary, Array, Text, Number };

    static Value* makeDictionary();
    static Value* makeArray();
    static Value* makeText(const std::string& text);
    static Value* makeNumber(double number);

    Kind kind() const { return kind_; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isText() const { return kind_ == Kind::Text; }

    // Dictionary: setting an existing key replaces its value in place. Null values are ignored.
    void set(const std::string& key, Value* value);
    Value* get(const std::string& key) const;   // null when absent (or not a dictionary)
    const std::vector<std::pair<std::string, Held<Value>>>& members() const { return members_; }

    // Array.
    void append(Value* value);
    const std::vector<Held<Value>>& elements() const { return elements_; }
    size_t count() const { return isArray() ? elements_.size() : members_.size(); }

    const std::string& text() const { return text_; }   // "" unless a text
    double number() const { return number_; }           // 0 unless a number

private:
    explicit Value(Kind kind) : kind_(kind) {}
    Kind kind_;
    std::vector<std::pair<std::string, Held<Value>>> members_;
    std::vector<Held<Value>> elements_;
    std::string text_;
    double number_ = 0;
};

}  // namespace engine
