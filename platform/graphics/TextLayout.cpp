#include "platform/graphics/TextLayout.h"

#include "platform/graphics/Canvas.h"

namespace {

// A line of the source text with its prefix characters taken out.
struct TParagraph {
  std::string Text;
  std::vector<std::size_t> Marked;
};

// "&&" shows one '&'; a single '&' is hidden and marks the character after it.
TParagraph StripPrefixes(std::string_view text, bool noPrefix) {
  if (noPrefix) return {std::string(text), {}};
  TParagraph p;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      p.Text += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      p.Text += '&';
      ++i;
    } else if (i + 1 < text.size()) {
      p.Marked.push_back(p.Text.size());
    }
  }
  return p;
}

// "\r\n", "\n" and "\r" each end a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The end of the next word after from: past any spaces, then past the word.
std::size_t WordEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && text[from] == ' ') ++from;
  while (from < text.size() && text[from] != ' ') ++from;
  return from;
}

class TLineBuilder {
 public:
  TLineBuilder(int tabWidth, const TTextMeasure& measure, std::vector<TTextLine>& lines)
      : FTabWidth(tabWidth), FMeasure(measure), FLines(lines) {}

  int Width(std::string_view text) const { return TextLineWidth(text, FTabWidth, FMeasure); }

  // Adds the part [start, end) of a paragraph as a line, with the marks that fall into it.
  void Add(const TParagraph& p, std::size_t start, std::size_t end) {
    TTextLine line;
    line.Text = p.Text.substr(start, end - start);
    for (std::size_t mark : p.Marked)
      if (mark >= start && mark < end) line.Marked.push_back(mark - start);
    line.Width = Width(line.Text);
    FLines.push_back(std::move(line));
  }

  // Greedy wrapping at spaces: each line takes as many words as fit, at least one; the spaces
  // where a line breaks are dropped.
  void AddWrapped(const TParagraph& p, int maxWidth) {
    const std::string_view text = p.Text;
    std::size_t start = 0;
    do {
      std::size_t end = WordEnd(text, start);
      for (std::size_t next; end < text.size(); end = next) {
        next = WordEnd(text, end);
        if (Width(text.substr(start, next - start)) > maxWidth) break;
      }
      Add(p, start, end);
      start = end;
      while (start < text.size() && text[start] == ' ') ++start;
    } while (start < text.size());
  }

 private:
  int FTabWidth;
  const TTextMeasure& FMeasure;
  std::vector<TTextLine>& FLines;
};

}  // namespace

int TextLineWidth(std::string_view text, int tabWidth, const TTextMeasure& measure) {
  if (tabWidth <= 0) return measure(text);
  int x = 0;
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    x += measure(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return x;
    x = (x / tabWidth + 1) * tabWidth;
    start = tab + 1;
  }
}

std::vector<TTextLine> LayoutText(std::string_view text, unsigned format, int maxWidth, int tabWidth,
                                  const TTextMeasure& measure) {
  std::vector<TTextLine> lines;
  if (text.empty()) return lines;
  const bool singleLine = format & DT_SINGLELINE;
  const bool wrap = (format & DT_WORDBREAK) && !singleLine;
  TLineBuilder builder((format & DT_EXPANDTABS) ? tabWidth : 0, measure, lines);
  const std::vector<std::string_view> sources = singleLine ? std::vector<std::string_view>{text} : SplitLines(text);
  for (std::string_view source : sources) {
    const TParagraph p = StripPrefixes(source, format & DT_NOPREFIX);
    if (wrap)
      builder.AddWrapped(p, maxWidth);
    else
      builder.Add(p, 0, p.Text.size());
  }
  return lines;
}
