#include "engine/web/PageReading.h"

#include "engine/base/StandIn.h"
#include "engine/base/Worker.h"
#include "engine/render/Decoder.h"
#include "engine/web/Address.h"
#include "engine/web/PageCost.h"
#include "engine/web/ParseArena.h"

#include <cmath>
#include <type_traits>

namespace engine {
namespace {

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

/// At a limit that an abandoned reading stops at too: which of the two it was.
PageReading::Outcome refusedOrAbandoned()
{
    return jobAbandoned() ? PageReading::Outcome::Abandoned : PageReading::Outcome::Refused;
}

PageFont& fontOf(litehtml::uint_ptr handle)
{
    return *reinterpret_cast<PageFont*>(handle);
}

} // namespace

PageReading::PageReading(std::string url, std::string html, std::shared_ptr<const Font> face, Size window,
                         bool shrinksToFit)
    : account_(readingBudget), url_(std::move(url)), html_(std::move(html)), face_(std::move(face)), window_(window),
      shrinksToFit_(shrinksToFit)
{
}

void PageReading::beginReading()
{
    if (beforeReading)
        beforeReading(url_);
    // Even the style of the elements is litehtml's work, and kept off the main thread.
    if (!hasDefaultStyle_) {
        ownRules_ = css::readSheet(defaultStyle, url_, window_.width).rules;
        context_.load_master_stylesheet(css::written(ownRules_).c_str());
    }
    hasDefaultStyle_ = true;
}

PageReading::Outcome PageReading::read()
{
    // Everything that the reading allocates on this thread is charged to the page, the layout's own work among it, and
    // once the account refuses, or the reading is abandoned, the next allocation unwinds it.
    const MemoryAccount::Charge charge(account_);
    Outcome outcome = Outcome::Failed;
    try {
        return readCharged();
    } catch (const JobAbandoned&) {
        // litehtml cannot be told to stop, but it calls back for every word that it measures and every shape that it
        // draws, and unwinds from there.
        outcome = Outcome::Abandoned;
    } catch (const MemoryAccount::Refused& refused) {
        outcome = refused.abandoned() ? Outcome::Abandoned : Outcome::Refused;
    } catch (const std::bad_alloc&) {
        // The system's own refusal fails the page as any other fault does.
    }
    // No one waits for what it would have been.
    const MemoryAccount::Lenient lenient(account_);
    document_.reset();
    pageStyle_.clear();
    fonts_.clear();
    return outcome;
}

PageReading::Outcome PageReading::readCharged()
{
    beginReading();
    // litehtml reads only what the game writes: the page is parsed and written again once, and its style with every
    // reading, as sheets arrive.
    if (!rewritten_ && !(rewritten_ = RewrittenPage::of(html_, url_)))
        return refusedOrAbandoned();
    std::vector<css::Rule> rules = ownRules_;
    std::size_t styleBytes = rewritten_->styleBytes;
    std::set<std::string> seen;
    for (const RewrittenPage::Sheet& sheet : rewritten_->sheets) {
        if (sheet.url.empty())
            addSheet(sheet.text, rewritten_->base, rules, styleBytes, seen);
        else if (const PageFiles::File* file =
                     seen.insert(sheet.url).second ? files_.wanted(sheet.url, false) : nullptr)
            addSheet(file->content, sheet.url, rules, styleBytes, seen);
    }
    // Once the document has been read and has asked for its pictures, the sheets that it imports are waited for
    // before it is read again: each reading is the whole page's work, and a chain of imports would cost one a link.
    if (hasAskedForPictures_ && files_.wantsMore())
        return Outcome::WantsFiles;
    // The written sheet is handed to litehtml apart, as a sheet: in a style element it would read its text as words,
    // an element for each. It can come to more than the page, since a short rule may be written with a long address.
    const std::string sheet = css::written(std::span(rules).subspan(ownRules_.size()));
    const std::string page = rewritten_->withStyle("");
    if (page.size() + sheet.size() > RewrittenPage::maxWrittenBytes)
        return Outcome::Refused;
    // The count's own parse ends once the reading is abandoned, as the rewrite's does.
    const PageCost::Counts cost = PageCost::of(page, rules, styleBytes);
    if (!cost.isWithinLimits())
        return refusedOrAbandoned();

    // The page is read afresh with every file that has arrived, since litehtml cannot wait for a style sheet.
    {
        const MemoryAccount::Lenient lenient(account_);
        document_.reset();
        pageStyle_.clear();
        fonts_.clear();
    }
    base_ = rewritten_->base;
    pageStyle_.parse_stylesheet(sheet.c_str(), base_.c_str(), nullptr, nullptr);
    pageStyle_.sort_selectors();
    {
        // The layout parses the page again, in an arena of the reading's own, which lets the tree go if the reading
        // unwinds while the layout makes its elements from it.
        ParseArena arena;
        const ParseArena::Lend lend(arena);
        document_ = litehtml::document::createFromUTF8(page.c_str(), this, &context_, &pageStyle_);
    }
    hasAskedForPictures_ = true;
    if (files_.wantsMore())
        return Outcome::WantsFiles;
    layOut();
    return Outcome::Complete;
}

void PageReading::addSheet(std::string_view css, const std::string& base, std::vector<css::Rule>& rules,
                           std::size_t& bytes, std::set<std::string>& seen)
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

float PageReading::zoom() const
{
    return shrinksToFit_ ? window_.width / std::max(window_.width, size_.width) : 1;
}

std::unique_ptr<WebPage> PageReading::takePage()
{
    return std::make_unique<WebPage>(std::move(fonts_), std::move(record_), size_, zoom());
}

void PageReading::decodePictures()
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
    // Each file is let go of once it is decoded, so that the files and their pixels are not all held at once.
    // The decoder is bounded by its own limits, and calls C libraries that could not unwind from a refusal; the files
    // came from the main thread, and were never charged to the reading.
    const MemoryAccount::Pause pause;
    for (const auto& [url, size] : drawn) {
        // Nothing that the decoder allocates is refused: an abandoned reading gives up between pictures, and the
        // decoder gives up the picture at its next row.
        stopIfAbandoned();
        if (beforeDecoding)
            beforeDecoding(url);
        PageFiles::File& file = files_.all().at(url);
        if (Image image = decodeForeign(file.content, pageDecodeLimits, shown(*file.size, size, shrink));
            !image.isEmpty())
            file.texture = Texture::fromImageOnce(url, std::move(image));
        file.content = std::string();
    }
    for (auto& [url, file] : files_.all())
        if (file.isPicture)
            file.content = std::string();
}

void PageReading::layOut()
{
    document_->render(window_.width);
    size_ = {document_->width(), document_->height()};
    decodePictures();
    record();
}

void PageReading::record()
{
    // Everything is drawn, each shape cut to the boxes that hide their overflow and to nothing else.
    const litehtml::position everything(0, 0, document_->width(), document_->height());
    isRecording_ = true;
    document_->draw(0, 0, 0, &everything);
    isRecording_ = false;
    recordLinksAndNames();
    record_.finish();
    const MemoryAccount::Lenient lenient(account_);
    document_.reset();
    pageStyle_.clear();
}

void PageReading::recordLinksAndNames()
{
    for (std::vector stack{document_->root()}; !stack.empty();) {
        const Element element = stack.back();
        stack.pop_back();
        if (!element->is_visible())
            continue;
        for (const char* attribute : {"id", "name"})
            if (const char* name = element->get_attr(attribute); name && *name)
                record_.addName(name, static_cast<float>(element->get_placement().y));
        if (const char* href = element->get_attr("href"); href && element->get_tagName() == std::string("a")) {
            const std::string url = resolveAddress(base_, href);
            litehtml::position::vector boxes;
            Vec2 corner{};
            if (element->get_display() == litehtml::display_inline && element->parent()) {
                element->get_inline_boxes(boxes);
                const litehtml::position parent = element->parent()->get_placement();
                corner = {static_cast<float>(parent.x), static_cast<float>(parent.y)};
            } else {
                litehtml::position box = element->get_placement();
                box += element->get_paddings();
                box += element->get_borders();
                boxes.push_back(box);
            }
            std::vector<Rect> places;
            for (const litehtml::position& box : boxes)
                places.push_back({corner + Vec2(box.x, box.y), Size(box.width, box.height)});
            record_.addLink(places, url);
        }
        // Children are taken in their order.
        for (std::size_t i = element->get_children_count(); i-- > 0;)
            stack.push_back(element->get_child(static_cast<int>(i)));
    }
}

PageReading::Handle PageReading::create_font(const char*, int size, int, litehtml::font_style, unsigned decoration,
                                             litehtml::font_metrics* metrics)
{
    stopIfAbandoned();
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

int PageReading::text_width(const char* text, Handle font)
{
    stopIfAbandoned();
    return std::lround(fontOf(font).width(text));
}

void PageReading::transform_text(std::string& text, litehtml::text_transform transform)
{
    const std::size_t count = transform == litehtml::text_transform_capitalize ? 1 : text.size();
    for (std::size_t i = 0; i < std::min(count, text.size()); ++i) {
        const unsigned char letter = text[i];
        text[i] = transform == litehtml::text_transform_lowercase ? std::tolower(letter) : std::toupper(letter);
    }
}

void PageReading::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, window_.width, window_.height);
}

void PageReading::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = window_.width;
    media.height = media.device_height = window_.height;
    media.color = 8;
    media.resolution = 96;
}

void PageReading::set_base_url(const char* base)
{
    if (base)
        base_ = resolveAddress(url_, base);
}

void PageReading::import_css(std::string&, const std::string&, std::string&)
{
    // The written page links to no sheet: the sheets are read, and written into it, before litehtml sees it.
}

std::string PageReading::addressOf(const char* source, const char* base) const
{
    return source && *source ? resolveAddress(base && *base ? base : base_, source) : "";
}

std::shared_ptr<const Texture> PageReading::pictureAt(const char* source, const char* base)
{
    const auto file = files_.all().find(addressOf(source, base));
    return file == files_.all().end() ? nullptr : file->second.texture;
}

bool PageReading::notesPicture(const std::string& source, const char* base, Size drawn)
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

void PageReading::load_image(const char* source, const char* base, bool)
{
    if (const std::string url = addressOf(source, base); !url.empty())
        files_.wanted(url, true);
}

void PageReading::get_image_size(const char* source, const char* base, litehtml::size& size)
{
    stopIfAbandoned();
    const std::string url = addressOf(source, base);
    const PageFiles::File* picture = url.empty() ? nullptr : files_.wanted(url, true);
    size.width = picture && picture->size ? picture->size->width : 0;
    size.height = picture && picture->size ? picture->size->height : 0;
}

void PageReading::draw_text(Handle, const char* text, Handle font, litehtml::web_color colour,
                            const litehtml::position& box)
{
    stopIfAbandoned();
    if (!isRecording_)
        return;
    const PageFont& face = fontOf(font);
    const Rect place = toRect(box);
    // A word's pixels may reach past its box, by as far as its letters lean or hang.
    const Rect reach{place.x - place.height, place.y - place.height, place.width + 2 * place.height, 3 * place.height};
    record_.add(PageRecord::Word{&face, face.settingOf(text, pixelsPerUnit * zoom()), place, toColour(colour)}, reach);
}

void PageReading::draw_list_marker(Handle, const litehtml::list_marker& marker)
{
    const Rect box = toRect(marker.pos);
    if (notesPicture(marker.image, marker.baseurl, box.size()) || !isRecording_)
        return;
    const Vec2 radius = marker.marker_type == litehtml::list_style_type_square ? Vec2{} : box.size().centre();
    if (const auto picture = pictureAt(marker.image.c_str(), marker.baseurl))
        record_.add(PageRecord::Picture{picture, box, {box}}, box);
    else if (marker.color.alpha > 0)
        record_.add(PageRecord::Fill{{box, {radius, radius, radius, radius}}, toColour(marker.color)}, box);
}

void PageReading::draw_background(Handle, const litehtml::background_paint& background)
{
    stopIfAbandoned();
    if (notesPicture(background.image, background.baseurl.c_str(),
                     {background.image_size.width, background.image_size.height}) ||
        !isRecording_)
        return;
    const RoundedBox box = toBox(background.border_box, background.border_radius);
    if (!background.is_root)
        record_.pushClip(toRect(background.clip_box));
    if (background.color.alpha > 0)
        record_.add(PageRecord::Fill{box, toColour(background.color)}, box.rect, background.is_root);
    if (const auto picture = pictureAt(background.image.c_str(), background.baseurl.c_str())) {
        using enum litehtml::background_repeat;
        const auto repeat = background.repeat;
        const Rect first{background.position_x, background.position_y, background.image_size.width,
                         background.image_size.height};
        record_.add(PageRecord::Tiles{picture, first,
                                      repeat == background_repeat_repeat || repeat == background_repeat_repeat_x,
                                      repeat == background_repeat_repeat || repeat == background_repeat_repeat_y, box},
                    box.rect, background.is_root);
    }
    if (!background.is_root)
        record_.popClip();
}

void PageReading::draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& box, bool)
{
    stopIfAbandoned();
    if (!isRecording_)
        return;
    const std::array edges{toEdge(borders.left), toEdge(borders.top), toEdge(borders.right), toEdge(borders.bottom)};
    if (std::ranges::any_of(edges, &PagePainter::Edge::width))
        record_.add(PageRecord::Stroke{toBox(box, borders.radius), edges}, toRect(box));
}

void PageReading::set_clip(const litehtml::position& box, const litehtml::border_radiuses&, bool, bool)
{
    if (isRecording_)
        record_.pushClip(toRect(box));
}

void PageReading::del_clip()
{
    if (isRecording_)
        record_.popClip();
}

} // namespace engine

namespace {

/// The selectors tested on this thread, read for each of them.
FUNFAIR_HOT_THREAD_LOCAL unsigned selectorsTested = 0;

/// Its name has the type of the handle that the layout draws with, which is as wide as a pointer.
static_assert(std::is_same_v<litehtml::uint_ptr, unsigned long> || std::is_same_v<litehtml::uint_ptr, unsigned int>);
constexpr const char* drawChildrenName = std::is_same_v<litehtml::uint_ptr, unsigned long>
                                             ? "_ZN8litehtml8html_tag13draw_childrenEmiiPKNS_8positionENS_9draw_flagEi"
                                             : "_ZN8litehtml8html_tag13draw_childrenEjiiPKNS_8positionENS_9draw_flagEi";

} // namespace

// litehtml tests every selector of the page on every element, each ancestor in turn for a descendant combinator, and
// walks the elements again for every level of `z-index` as it draws, with no allocation and no call back: a sheet of
// selectors that try many ancestors ran on for 300 ms after its reading was abandoned. The layout finds these here
// first, as it finds the program's allocation functions, and gives up within a few microseconds of tests.

int litehtml::html_tag::select(const css_selector& selector, bool applyPseudo)
{
    static const auto own = engine::ownDefinition<int(html_tag*, const css_selector&, bool)>(
        "_ZN8litehtml8html_tag6selectERKNS_12css_selectorEb");
    if (++selectorsTested % 64 == 0)
        engine::stopIfAbandoned();
    return own(this, selector, applyPseudo);
}

void litehtml::html_tag::draw_children(uint_ptr hdc, int x, int y, const position* clip, draw_flag flag, int zindex)
{
    static const auto own =
        engine::ownDefinition<void(html_tag*, uint_ptr, int, int, const position*, draw_flag, int)>(drawChildrenName);
    engine::stopIfAbandoned();
    own(this, hdc, x, y, clip, flag, zindex);
}
