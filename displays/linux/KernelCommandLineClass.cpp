#include "KernelCommandLineClass.h"

#include <cstring>

namespace {

// The blanks of the kernel's isspace.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char WithUnderscore(char c) { return c == '-' ? '_' : c; }

size_t SkipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && IsBlank(text[at])) at++;
    return at;
}

// One word from start, as next_arg takes it; end is where the word stops.
KernelCommandLineClass::Parameter NextWord(const std::string& text, size_t start, size_t& end) {
    size_t at = start;
    bool quoted = false, inQuote = false;
    if (text[at] == '"') {
        at++;
        quoted = inQuote = true;
    }
    size_t equals = std::string::npos;
    size_t i = at;
    for (; i < text.size(); i++) {
        if (IsBlank(text[i]) && !inQuote) break;
        // next_arg marks "no '=' yet" with 0, so that an '=' as the first character does not count.
        if (equals == std::string::npos && text[i] == '=' && i > at) equals = i;
        if (text[i] == '"') inQuote = !inQuote;
    }
    end = i;
    // next_arg cuts the closing quote of a quoted word or value.
    const bool cutQuote = i > at && text[i - 1] == '"';
    KernelCommandLineClass::Parameter parameter;
    parameter.Text = text.substr(start, i - start);
    parameter.HasValue = equals != std::string::npos;
    if (!parameter.HasValue) {
        parameter.Name = text.substr(at, i - at - (quoted && cutQuote ? 1 : 0));
        return parameter;
    }
    parameter.Name = text.substr(at, equals - at);
    size_t value = equals + 1;
    size_t valueEnd = i;
    if (value < i && text[value] == '"') {
        value++;
        if (cutQuote) valueEnd--;
    } else if (quoted && cutQuote) {
        valueEnd--;
    }
    parameter.Value = value < valueEnd ? text.substr(value, valueEnd - value) : "";
    return parameter;
}

}  // namespace

std::vector<KernelCommandLineClass::Parameter> KernelCommandLineClass::Split(const std::string& commandLine) {
    std::vector<Parameter> parameters;
    size_t at = SkipBlanks(commandLine, 0);
    while (at < commandLine.size()) {
        size_t end;
        Parameter parameter = NextWord(commandLine, at, end);
        if (!parameter.HasValue && parameter.Name == "--") break;
        parameters.push_back(std::move(parameter));
        at = SkipBlanks(commandLine, end + 1);
    }
    return parameters;
}

bool KernelCommandLineClass::IsNamed(const std::string& name, const char* wanted) {
    if (name.size() != std::strlen(wanted)) return false;
    for (size_t i = 0; i < name.size(); i++)
        if (WithUnderscore(name[i]) != WithUnderscore(wanted[i])) return false;
    return true;
}
