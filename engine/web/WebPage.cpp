#include "engine/web/WebPage.h"

#include "engine/render/Decoder.h"
#include "engine/web/Address.h"
#include "engine/web/PageCost.h"

#include <cmath>

namespace engine {
namespace {

constexpr int maxTiles = 20'000;

/// How elements look before the page has its say, written in the grammar of the pages' own style. The page's
/// hidden elements, and what is never shown, are not written at all.
constexpr char defaultStyle[] = R"css(
    html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, blockquote, center, address, article,
    aside, figure, figcaption, footer, header, main, nav, section { display: block }
    head, style { display: none }
    html { width: 100%; height: 100%; position: relative }
    body { margin: 8px }
    p, ul, ol, dl, pre, blockquote, figure, h1, h2, h3, h4, h5, h6 { margin-top: 0.8em; margin-bottom: 0.8em }
    blockquote, dd, figure { margin-left: 40px }
    h1 { font-size: 2em }
    h2 { font-size: 1.5em }
    h3 { font-size: 1.17em }
    small, sub, sup { font-size: 0.83em }
    sub { vertical-align: sub }
    sup { vertical-align: super }
    a:link { color: #0645ad; text-decoration: underline }
    u, ins { text-decoration: underline }
    s, strike, del { text-decoration: line-through }
    center, th { text-align: center }
    pre { white-space: pre }
    br { display: block }
    hr { margin: 0.5em 0; border-top: 1px solid #999 }
    img, button { display: inline-block }
    ul, ol { padding-left: 40px }
    ul { list-style-type: disc }
    ol { list-style-type: decimal }
    li { display: list-item }
    table { display: table; border-collapse: separate; border-spacing: 2px }
    caption { display: table-caption }
    thead { display: table-header-group }
    tbody { display: table-row-group }
    tfoot { display: table-footer-group }
    tr { display: table-row }
    td, th { display: table-cell; padding: 1px; vertical-align: middle }
)css";

Rect toRect(const litehtml::position& box)
{
    return {box.x, box.y, box.width, box.height};
}

Colour toColour(litehtml::web_color colour)
{
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

RoundedBox toBox(const litehtml::position& box, const litehtml::border_radiuses& r)
{
    return {toRect(box),
            {{{r.top_left_x, r.top_left_y},
              {r.top_right_x, r.top_right_y},
              {r.bottom_right_x, r.bottom_right_y},
              {r.bottom_left_x, r.bottom_left_y}}}};
}

PagePainter::Edge toEdge(const litehtml::border& border)
{
    const bool shown = border.width > 0 && border.style > litehtml::border_style_hidden;
    return shown ? PagePainter::Edge{static_cast<float>(border.width), toColour(border.color)}
                 : PagePainter::Edge{0, colours::clear};
}

PageFont& fontOf(litehtml::uint_ptr handle)
{
    return *reinterpret_cast<PageFont*>(handle);
}

litehtml::element::ptr findNamed(const litehtml::element::ptr& element, const std::string& name)
{
    if (name == element->get_attr("id", "") || name == element->get_attr("name", ""))
        return element;
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        if (const auto found = findNamed(element->get_child(i), name))
            return found;
    return nullptr;
}

/// The copies of a background picture that reach into `area`.
std::vector<Rect> tilesOf(const litehtml::background_paint& background, const Rect& area)
{
    using enum litehtml::background_repeat;
    const bool across =
        background.repeat == background_repeat_repeat || background.repeat == background_repeat_repeat_x;
    const bool down = background.repeat == background_repeat_repeat || background.repeat == background_repeat_repeat_y;
    Rect first{background.position_x, background.position_y, background.image_size.width, background.image_size.height};
    if (first.width <= 0 || first.height <= 0)
        return {};
    if (across)
        first.x += std::floor((area.x - first.x) / first.width) * first.width;
    if (down)
        first.y += std::floor((area.y - first.y) / first.height) * first.height;

    const auto count = [](float span, float tile) {
        return static_cast<int>(std::clamp<float>(std::ceil(span / tile), 0, maxTiles));
    };
    const int columns = across ? count(area.right() - first.x, first.width) : 1;
    const int rows = down ? count(area.top() - first.y, first.height) : 1;
    std::vector<Rect> tiles;
    for (int i = 0; i < std::min(columns * rows, maxTiles); ++i)
        tiles.emplace_back(first.origin() + Vec2{i % columns * first.width, i / columns * first.height}, first.size());
    return tiles;
}

} // namespace

WebPage::WebPage(std::string url, std::string html, std::shared_ptr<const Font> face, Size window, bool shrinksToFit)
    : url_(std::move(url)), html_(std::move(html)), face_(std::move(face)), window_(window),
      shrinksToFit_(shrinksToFit), ownRules_(css::readSheet(defaultStyle, url_, window.width).rules)
{
    context_.load_master_stylesheet(css::written(ownRules_).c_str());
}

WebPage::Reading WebPage::read()
{
    // litehtml reads only what the game writes: the page is parsed and written again once, and its style with every
    // reading, as sheets arrive.
    if (!rewritten_ && !(rewritten_ = RewrittenPage::of(html_, url_)))
        return Reading::TooLarge;
    std::vector<css::Rule> rules = ownRules_;
    std::size_t styleBytes = 0;
    std::set<std::string> seen;
    for (const RewrittenPage::Sheet& sheet : rewritten_->sheets) {
        if (sheet.url.empty())
            addSheet(sheet.text, rewritten_->base, rules, styleBytes, seen);
        else if (const PageFiles::File* file =
                     seen.insert(sheet.url).second ? files_.wanted(sheet.url, false) : nullptr)
            addSheet(file->content, sheet.url, rules, styleBytes, seen);
    }
    const std::string page = rewritten_->withStyle(css::written(std::span(rules).subspan(ownRules_.size())));
    if (!PageCost::of(page, rules, styleBytes).isWithinLimits())
        return Reading::TooLarge;

    // The page is read afresh with every file that has arrived, since litehtml cannot wait for a style sheet.
    document_.reset();
    fonts_.clear();
    base_ = rewritten_->base;
    document_ = litehtml::document::createFromUTF8(page.c_str(), this, &context_);
    if (files_.wantsMore())
        return Reading::WantsFiles;
    document_->render(window_.width);
    decodePictures();
    return Reading::Complete;
}

void WebPage::addSheet(std::string_view css, const std::string& base, std::vector<css::Rule>& rules, std::size_t& bytes,
                       std::set<std::string>& seen)
{
    bytes += css.size();
    if (bytes > PageCost::maxStyleBytes)
        return;
    css::Sheet sheet = css::readSheet(css, base, window_.width);
    // A sheet may import itself, or one that imports it.
    for (const std::string& url : sheet.imports)
        if (seen.insert(url).second)
            if (const PageFiles::File* imported = files_.wanted(url, false))
                addSheet(imported->content, url, rules, bytes, seen);
    std::ranges::move(sheet.rules, std::back_inserter(rules));
}

float WebPage::zoom() const
{
    return shrinksToFit_ ? window_.width / std::max(window_.width, static_cast<float>(document_->width())) : 1;
}

void WebPage::decodePictures()
{
    std::vector<std::pair<std::string, Size>> drawn;
    drawnSizes_ = &drawn;
    const litehtml::position everything(0, 0, document_->width(), document_->height());
    document_->draw(0, 0, 0, &everything);
    drawnSizes_ = nullptr;

    const float scale = pixelsPerUnit * zoom();
    const auto shown = [&](Size natural, Size size, float shrink) {
        return fittedSize(natural, {std::ceil(size.width * scale * shrink), std::ceil(size.height * scale * shrink)});
    };
    // The first pictures of the page are decoded, as long as decoding them takes no longer than a moment.
    double readPixels = 0;
    double keptPixels = 0;
    std::erase_if(drawn, [&](const auto& picture) {
        const Size natural = *files_.all().at(picture.first).size;
        const Size size = shown(natural, picture.second, 1);
        readPixels += static_cast<double>(natural.width) * natural.height;
        keptPixels += static_cast<double>(size.width) * size.height;
        return readPixels > pictureReadPixels;
    });
    // Over the budget, every picture gives up the same share of its pixels.
    const float shrink = std::min(1., std::sqrt(pictureBudgetPixels / std::max(keptPixels, 1.)));
    for (const auto& [url, size] : drawn) {
        PageFiles::File& file = files_.all().at(url);
        if (Image image = decodeForeign(file.content, {}, shown(*file.size, size, shrink)); !image.isEmpty())
            file.texture = Texture::fromImage(url, std::move(image));
    }
    for (auto& [url, file] : files_.all())
        if (file.isPicture)
            file.content = std::string();
}

std::string WebPage::linkAt(Vec2 point, Vec2 scroll) const
{
    const Vec2 onPage = point + scroll;
    for (auto element = document_->root()->get_element_by_point(onPage.x, onPage.y, point.x, point.y); element;
         element = element->parent())
        if (element->get_tagName() == std::string("a") && element->get_attr("href"))
            return resolveAddress(base_, element->get_attr("href"));
    return {};
}

Vec2 WebPage::placeOf(const std::string& name) const
{
    const auto element = name.empty() ? nullptr : findNamed(document_->root(), name);
    return element ? Vec2{0, element->get_placement().y} : Vec2{};
}

void WebPage::draw(Canvas& canvas, const Rect& part)
{
    PagePainter painter(canvas, {{}, part.size()});
    const litehtml::position window(0, 0, std::ceil(part.width), std::ceil(part.height));
    words_.beginFrame();
    painter_ = &painter;
    document_->draw(0, -std::lround(part.x), -std::lround(part.y), &window);
    painter_ = nullptr;
    words_.endFrame();
}

WebPage::Handle WebPage::create_font(const char*, int size, int, litehtml::font_style, unsigned decoration,
                                     litehtml::font_metrics* metrics)
{
    const PageFont::Lines lines{.under = (decoration & litehtml::font_decoration_underline) != 0,
                                .through = (decoration & litehtml::font_decoration_linethrough) != 0};
    const PageFont& font = fonts_.emplace_back(face_, size, lines);
    metrics->height = std::lround(font.height());
    metrics->ascent = std::lround(font.ascent());
    metrics->descent = metrics->height - metrics->ascent;
    metrics->x_height = size / 2;
    metrics->draw_spaces = lines.under || lines.through;
    return reinterpret_cast<Handle>(&font);
}

int WebPage::text_width(const char* text, Handle font)
{
    return std::lround(fontOf(font).width(text));
}

void WebPage::transform_text(std::string& text, litehtml::text_transform transform)
{
    const std::size_t count = transform == litehtml::text_transform_capitalize ? 1 : text.size();
    for (std::size_t i = 0; i < std::min(count, text.size()); ++i) {
        const unsigned char letter = text[i];
        text[i] = transform == litehtml::text_transform_lowercase ? std::tolower(letter) : std::toupper(letter);
    }
}

void WebPage::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, window_.width, window_.height);
}

void WebPage::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = window_.width;
    media.height = media.device_height = window_.height;
    media.color = 8;
    media.resolution = 96;
}

void WebPage::set_base_url(const char* base)
{
    if (base)
        base_ = resolveAddress(url_, base);
}

void WebPage::import_css(std::string&, const std::string&, std::string&)
{
    // The written page links to no sheet: the sheets are read, and written into it, before litehtml sees it.
}

std::string WebPage::addressOf(const char* source, const char* base) const
{
    return source && *source ? resolveAddress(base && *base ? base : base_, source) : "";
}

const Texture* WebPage::pictureAt(const char* source, const char* base)
{
    const auto file = files_.all().find(addressOf(source, base));
    return file == files_.all().end() ? nullptr : file->second.texture.get();
}

bool WebPage::notesPicture(const std::string& source, const char* base, Size drawn)
{
    if (!drawnSizes_)
        return false;
    const std::string url = addressOf(source.c_str(), base);
    const auto file = files_.all().find(url);
    if (file == files_.all().end() || !file->second.size || drawn.width <= 0 || drawn.height <= 0)
        return true;
    const auto known = std::ranges::find(*drawnSizes_, url, &std::pair<std::string, Size>::first);
    if (known == drawnSizes_->end())
        drawnSizes_->emplace_back(url, drawn);
    else
        known->second = {std::max(known->second.width, drawn.width), std::max(known->second.height, drawn.height)};
    return true;
}

void WebPage::load_image(const char* source, const char* base, bool)
{
    if (const std::string url = addressOf(source, base); !url.empty())
        files_.wanted(url, true);
}

void WebPage::get_image_size(const char* source, const char* base, litehtml::size& size)
{
    const std::string url = addressOf(source, base);
    const PageFiles::File* picture = url.empty() ? nullptr : files_.wanted(url, true);
    size.width = picture && picture->size ? picture->size->width : 0;
    size.height = picture && picture->size ? picture->size->height : 0;
}

void WebPage::draw_text(Handle, const char* text, Handle font, litehtml::web_color colour,
                        const litehtml::position& box)
{
    if (painter_)
        fontOf(font).paint(*painter_, words_, text, toRect(box), toColour(colour), pixelsPerUnit * zoom());
}

void WebPage::draw_list_marker(Handle, const litehtml::list_marker& marker)
{
    const Rect box = toRect(marker.pos);
    if (notesPicture(marker.image, marker.baseurl, box.size()))
        return;
    const Vec2 radius = marker.marker_type == litehtml::list_style_type_square ? Vec2{} : box.size().centre();
    if (const Texture* picture = pictureAt(marker.image.c_str(), marker.baseurl))
        painter_->paint(*picture, box, {box});
    else
        painter_->fill({box, {radius, radius, radius, radius}}, toColour(marker.color));
}

void WebPage::draw_background(Handle, const litehtml::background_paint& background)
{
    if (notesPicture(background.image, background.baseurl.c_str(),
                     {background.image_size.width, background.image_size.height}))
        return;
    // The root's background fills the window, however short the page.
    const RoundedBox box =
        background.is_root ? RoundedBox{painter_->clip()} : toBox(background.border_box, background.border_radius);
    painter_->pushClip(background.is_root ? box.rect : toRect(background.clip_box));
    painter_->fill(box, toColour(background.color));
    if (const Texture* picture = pictureAt(background.image.c_str(), background.baseurl.c_str()))
        for (const Rect& tile : tilesOf(background, painter_->clip()))
            painter_->paint(*picture, tile, box);
    painter_->popClip();
}

void WebPage::draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& box, bool)
{
    if (!painter_)
        return;
    const std::array edges{toEdge(borders.left), toEdge(borders.top), toEdge(borders.right), toEdge(borders.bottom)};
    if (std::ranges::any_of(edges, &PagePainter::Edge::width))
        painter_->stroke(toBox(box, borders.radius), edges);
}

void WebPage::set_clip(const litehtml::position& box, const litehtml::border_radiuses&, bool, bool)
{
    if (painter_)
        painter_->pushClip(toRect(box));
}

void WebPage::del_clip()
{
    if (painter_)
        painter_->popClip();
}

} // namespace engine
