// The rules' expression language: digits, names, + - == and not. A tokenizer
// and a recursive-descent reader of our own; the whole text is read and checked
// before anything is worked out, and every failure is "no value".
#include <climits>
#include <cstdint>

#include "dev_mode_eval.hpp"

namespace dev_mode {

namespace {

enum class Tok { Number, Name, Not, Plus, Minus, Equals };

struct Token {
  Tok kind;
  std::optional<int> number;  // empty when the literal does not fit an int
};

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Appends a digit to a literal; empty once it no longer fits.
std::optional<int> shifted(std::optional<int> v, int base, int digit) {
  if (!v) return v;
  int out = 0;
  if (__builtin_mul_overflow(*v, base, &out) || __builtin_add_overflow(out, digit, &out)) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<Token>> tokenize(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto at = [&](std::size_t k) { return k < n ? text[k] : '\0'; };
  while (i < n) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '=') {
      if (at(i + 1) != '=') return std::nullopt;
      out.push_back({Tok::Equals, {}});
      i += 2;
    } else if (c == '+' || c == '-') {
      out.push_back({c == '+' ? Tok::Plus : Tok::Minus, {}});
      ++i;
    } else if (is_letter(c)) {
      const std::size_t start = i;
      while (is_letter(at(i)) || is_digit(at(i)) || at(i) == '_') ++i;
      out.push_back({text.substr(start, i - start) == "not" ? Tok::Not : Tok::Name, {}});
    } else if (is_digit(c)) {
      std::optional<int> value = 0;
      if (c == '0' && at(i + 1) == 'X') {
        i += 2;
        const std::size_t first = i;
        while (hex_digit(at(i)) >= 0) value = shifted(value, 16, hex_digit(text[i++]));
        if (i == first) return std::nullopt;
      } else {
        const std::size_t start = i;
        bool all_zero = true;
        while (is_digit(at(i))) {
          all_zero = all_zero && text[i] == '0';
          value = shifted(value, 10, text[i++] - '0');
        }
        if (i - start >= 2 && text[start] == '0' && !all_zero) return std::nullopt;
      }
      // A number may not run straight into a word: "1X", "2Jump".
      if (is_letter(at(i)) || at(i) == '_') return std::nullopt;
      out.push_back({Tok::Number, value});
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The checked shape of an expression: nots, then sums joined by "==".
struct Term {
  bool negative = false;
  bool is_name = false;
  std::optional<int> number;
};
struct Sum {
  std::vector<Term> terms;
  std::vector<bool> minus;  // the operator before terms[k + 1]
};
struct Expression {
  int nots = 0;
  std::vector<Sum> chain;
};

class Reader {
 public:
  explicit Reader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  // expression := "not" expression | comparison
  std::optional<Expression> expression() {
    Expression e;
    while (peek(Tok::Not)) {
      ++pos_;
      ++e.nots;
    }
    // comparison := sum ("==" sum)*
    do {
      std::optional<Sum> s = sum();
      if (!s) return std::nullopt;
      e.chain.push_back(std::move(*s));
    } while (take(Tok::Equals));
    if (pos_ != tokens_.size()) return std::nullopt;
    return e;
  }

 private:
  // sum := term (("+" | "-") term)*
  std::optional<Sum> sum() {
    Sum s;
    std::optional<Term> t = term();
    if (!t) return std::nullopt;
    s.terms.push_back(*t);
    while (peek(Tok::Plus) || peek(Tok::Minus)) {
      s.minus.push_back(tokens_[pos_++].kind == Tok::Minus);
      t = term();
      if (!t) return std::nullopt;
      s.terms.push_back(*t);
    }
    return s;
  }

  // term := ("+" | "-") term | number | name
  std::optional<Term> term() {
    Term t;
    while (peek(Tok::Plus) || peek(Tok::Minus)) {
      if (tokens_[pos_++].kind == Tok::Minus) t.negative = !t.negative;
    }
    if (peek(Tok::Number)) {
      t.number = tokens_[pos_++].number;
      return t;
    }
    if (take(Tok::Name)) {
      t.is_name = true;
      return t;
    }
    return std::nullopt;
  }

  bool peek(Tok kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }
  bool take(Tok kind) {
    if (!peek(kind)) return false;
    ++pos_;
    return true;
  }

  const std::vector<Token>& tokens_;
  std::size_t pos_ = 0;
};

// A name has no value, and neither has an integer that does not fit.
std::optional<int> evaluate(const Term& t) {
  if (t.is_name || !t.number) return std::nullopt;
  return t.negative ? -*t.number : *t.number;  // literals are never negative, so -v fits
}

std::optional<int> evaluate(const Sum& s) {
  std::optional<int> total = evaluate(s.terms[0]);
  if (!total) return std::nullopt;
  for (std::size_t k = 0; k < s.minus.size(); ++k) {
    const std::optional<int> next = evaluate(s.terms[k + 1]);
    if (!next) return std::nullopt;
    int out = 0;
    const bool overflow = s.minus[k] ? __builtin_sub_overflow(*total, *next, &out)
                                     : __builtin_add_overflow(*total, *next, &out);
    if (overflow) return std::nullopt;
    total = out;
  }
  return total;
}

std::optional<Value> evaluate(const Expression& e) {
  std::optional<Value> result;
  if (e.chain.size() == 1) {
    const std::optional<int> v = evaluate(e.chain[0]);
    if (!v) return std::nullopt;
    result = *v;
  } else {
    // A chain stops at the first two neighbours that differ.
    std::optional<int> previous = evaluate(e.chain[0]);
    if (!previous) return std::nullopt;
    bool equal = true;
    for (std::size_t k = 1; k < e.chain.size() && equal; ++k) {
      const std::optional<int> v = evaluate(e.chain[k]);
      if (!v) return std::nullopt;
      equal = *v == *previous;
      previous = v;
    }
    result = equal;
  }
  if (e.nots == 0) return result;
  const bool negated = !truthy(*result);
  return e.nots % 2 == 1 ? negated : !negated;
}

}  // namespace

bool truthy(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i != 0;
  return std::get<bool>(v);
}

std::string repr(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  return std::get<bool>(v) ? "True" : "False";
}

std::optional<Value> safeeval(std::string_view text) {
  const std::optional<std::vector<Token>> tokens = tokenize(text);
  if (!tokens) return std::nullopt;
  Reader reader(*tokens);
  const std::optional<Expression> e = reader.expression();
  if (!e) return std::nullopt;
  return evaluate(*e);
}

}  // namespace dev_mode
