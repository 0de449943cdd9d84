// The styled JSON text every reflected file uses: objects with one member a line
// and three-space indents, short arrays of plain values on one line within a
// right margin of 74 columns, members sorted by name, reals with 16 significant
// digits, and a line break at the end.
#include "engine/reflection/reflected_json.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds the whole text in document. While add_child_values is set, plain values go to
// child_values instead, so an array can be measured before it is placed.
class Styled_Writer {
public:
    std::string Write(const Json::Value& root) {
        // Clearing the state lets one writer produce several documents.
        document.clear();
        indent_string.clear();
        add_child_values = false;
        Write_Value(root);
        document += '\n';
        return document;
    }

private:
    enum { INDENT_SIZE = 3, RIGHT_MARGIN = 74 };
    std::string document;
    std::string indent_string;
    std::vector<std::string> child_values;
    bool add_child_values = false;

    static std::string Real_To_String(double value) {
        if (std::isnan(value)) return "null";
        // Infinities become number literals too large for a double, so the output stays valid
        // JSON.
        if (std::isinf(value)) return value < 0 ? "-1e+9999" : "1e+9999";
        char buffer[40];
        snprintf(buffer, sizeof buffer, "%.16g", value);
        std::string text = buffer;
        // A whole real such as 3 prints as "3.0" so that it reads back as a real, not an integer;
        // "1e+20" already has an exponent and is kept as it is.
        if (text.find_first_of(".eE") == std::string::npos) text += ".0";
        return text;
    }

    static std::string Quote(const std::string& text) {
        std::string out = "\"";
        for (unsigned char c : text) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char escape[8];
                        snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
                        out += escape;
                    } else {
                        out += char(c);
                    }
            }
        }
        out += '"';
        return out;
    }

    void Push_Value(const std::string& value) {
        if (add_child_values) child_values.push_back(value);
        else document += value;
    }

    // A value that follows " : " continues on its key's line because document ends with a space.
    // Otherwise output starts a fresh line at the current indent.
    void Write_Indent() {
        if (!document.empty()) {
            const char last = document.back();
            if (last == ' ') return;  // already indented
            if (last != '\n') document += '\n';
        }
        document += indent_string;
    }

    void Write_With_Indent(const std::string& value) {
        Write_Indent();
        document += value;
    }

    void Indent() { indent_string.append(INDENT_SIZE, ' '); }
    // Each Unindent pairs with an earlier Indent.
    void Unindent() { indent_string.resize(indent_string.size() - INDENT_SIZE); }

    void Write_Value(const Json::Value& value) {
        switch (value.type()) {
            case Json::nullValue: Push_Value("null"); break;
            case Json::intValue: Push_Value(std::to_string(value.asLargestInt())); break;
            case Json::uintValue: Push_Value(std::to_string(value.asLargestUInt())); break;
            case Json::realValue: Push_Value(Real_To_String(value.asDouble())); break;
            case Json::stringValue: Push_Value(Quote(value.asString())); break;
            case Json::booleanValue: Push_Value(value.asBool() ? "true" : "false"); break;
            case Json::arrayValue: Write_Array(value); break;
            case Json::objectValue: {
                const Json::Value::Members members = value.getMemberNames();
                if (members.empty()) {
                    Push_Value("{}");
                    break;
                }
                Write_With_Indent("{");
                Indent();
                for (size_t i = 0; i < members.size(); ++i) {
                    Write_With_Indent(Quote(members[i]));
                    // The value follows on the same line; a nested object or array opens there
                    // because Write_Indent sees the trailing space.
                    document += " : ";
                    Write_Value(value[members[i]]);
                    if (i + 1 < members.size()) document += ',';
                }
                Unindent();
                Write_With_Indent("}");
                break;
            }
        }
    }

    void Write_Array(const Json::Value& value) {
        const Json::ArrayIndex size = value.size();
        if (size == 0) {
            Push_Value("[]");
            return;
        }
        if (Is_Multiline_Array(value)) {
            Write_With_Indent("[");
            Indent();
            // child_values is filled only when every child is plain and the one-line form was
            // merely too long. Those rendered strings are reused here; otherwise each child is
            // written in place.
            const bool has_child_values = !child_values.empty();
            for (Json::ArrayIndex i = 0; i < size; ++i) {
                if (has_child_values) {
                    Write_With_Indent(child_values[i]);
                } else {
                    // A scalar element starts its own indented line, and a nested container then
                    // stays on that line because the document ends in a space.
                    Write_Indent();
                    Write_Value(value[i]);
                }
                if (i + 1 < size) document += ',';
            }
            Unindent();
            Write_With_Indent("]");
        } else {
            document += "[ ";
            for (Json::ArrayIndex i = 0; i < size; ++i) {
                if (i > 0) document += ", ";
                document += child_values[i];
            }
            document += " ]";
        }
    }

    bool Is_Multiline_Array(const Json::Value& value) {
        const Json::ArrayIndex size = value.size();
        // Three columns per element is the least a one-line array can take, so 25 elements (75 ≥
        // 74) go multiline without being measured.
        bool multiline = size * 3 >= RIGHT_MARGIN;
        child_values.clear();
        for (Json::ArrayIndex i = 0; i < size && !multiline; ++i) {
            const Json::Value& child = value[i];
            // Only a non-empty array or object child forces multiline, because empty ones render
            // as [] or {} and fit inline.
            multiline = (child.isArray() || child.isObject()) && !child.empty();
        }
        if (!multiline) {
            child_values.reserve(size);
            add_child_values = true;
            // For [ 1, 22 ] this gives 4 + 2 = 6, plus lengths 1 and 2, making 9 characters.
            size_t line_length = 4 + (size - 1) * 2;  // "[ " + ", " between + " ]"
            for (Json::ArrayIndex i = 0; i < size; ++i) {
                Write_Value(value[i]);
                line_length += child_values[i].length();
            }
            add_child_values = false;
            // The indent before the line is not counted in the length.
            multiline = line_length >= RIGHT_MARGIN;
        }
        return multiline;
    }
};

}  // namespace

std::string Json_Write_Styled(const Json::Value& value) {
    Styled_Writer writer;
    return writer.Write(value);
}
