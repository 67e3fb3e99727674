#pragma once

#include "engine/base/MemoryAccount.h"
#include "engine/web/PageFiles.h"
#include "engine/web/PageFont.h"
#include "engine/web/PageRecord.h"
#include "engine/web/PageRewrite.h"
#include "engine/web/PageStyle.h"
#include "engine/web/WebPage.h"

#include <litehtml/litehtml.h>

#include <list>
#include <memory>
#include <set>

namespace engine {

/// The reading of one HTML document by litehtml, on a worker, where only it and its face are touched: it is read,
/// laid out and drawn into a record, in CSS pixels, y down, and hands back the page that is shown from that record.
class PageReading final : private litehtml::document_container {
public:
    /// Pictures are kept at no more than this many pixels of the screen to a pixel of the page, which is as fine as
    /// words are set.
    static constexpr float pixelsPerUnit = 2;
    /// What the pictures of a page may come to together, once decoded.
    static constexpr double pictureBudgetPixels = 1 << 20;
    /// What may be read of them, at their full size: decoding that takes about a second.
    static constexpr double pictureReadPixels = 64 << 20;

    /// What a reading of the page may hold of the heap at once, from the parse to the record: past it the reading
    /// unwinds and the page fails, so that any page stays within a plain page's memory and 64 MiB. Tests lower it.
    static inline std::size_t readingBudget = 48 << 20;

    enum class Outcome {
        /// Laid out and recorded: the page is ready to be taken.
        Complete,
        /// It asks for files that have not been fetched.
        WantsFiles,
        /// Past one of its limits: the counts in front of the layout, or the budget of its memory.
        Refused,
        /// Given up because its job was abandoned.
        Abandoned,
        /// Anything else that went wrong.
        Failed,
    };

    /// `face` is the page's own. A page that is shrunk to fit the window is drawn smaller, and so are its pictures.
    PageReading(std::string url, std::string html, std::shared_ptr<const Font> face, Size window, bool shrinksToFit);

    /// Reads the page with the files that have arrived. When it asks for none that have not been fetched, the page is
    /// laid out, its pictures are decoded and it is drawn into its record: it is complete.
    Outcome read();
    /// Fetched on the main thread between readings.
    PageFiles& files() { return files_; }
    /// Once the reading is complete: the page to show, with its record, its fonts and its size, which the reading
    /// holds no more.
    std::unique_ptr<WebPage> takePage();

    /// Of the readings so far: what they held of the heap at most.
    std::size_t peakBytes() const { return account_.peak(); }

    /// For tests: runs on the worker at the start of every reading, given the page's address, charged to it.
    static inline std::function<void(const std::string& url)> beforeReading;
    /// For tests: runs on the worker before each picture is decoded, given its address.
    static inline std::function<void(const std::string& url)> beforeDecoding;

private:
    using Handle = litehtml::uint_ptr;
    using Element = litehtml::element::ptr;

    /// Adds the rules of a sheet that has arrived, after those of the sheets that it imports, and what was read.
    void addSheet(std::string_view css, const std::string& base, std::vector<css::Rule>& rules, std::size_t& bytes,
                  std::set<std::string>& seen);
    /// The address of a picture on the page; empty when there is none.
    std::string addressOf(const char* source, const char* base) const;
    /// Null until it has arrived and been decoded.
    std::shared_ptr<const Texture> pictureAt(const char* source, const char* base);
    /// When the page is being measured, notes how large the picture is drawn.
    bool notesPicture(const std::string& source, const char* base, Size drawn);
    /// Each at the size at which it is drawn, or finer, within the budget.
    void decodePictures();
    /// Shrunk to fit the window, or 1.
    float zoom() const;
    void beginReading();
    Outcome readCharged();
    /// Lays the page out, decodes its pictures and records it.
    void layOut();
    /// Draws the laid-out page into its record, with its links and names, and lets the document go.
    void record();
    void recordLinksAndNames();

    // What litehtml asks of us.
    Handle create_font(const char*, int size, int, litehtml::font_style, unsigned decoration,
                       litehtml::font_metrics* metrics) override;
    int text_width(const char* text, Handle font) override;
    int pt_to_px(int points) const override { return points * 4 / 3; }
    int get_default_font_size() const override { return 20; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void transform_text(std::string& text, litehtml::text_transform transform) override;
    void get_client_rect(litehtml::position& client) const override;
    void get_media_features(litehtml::media_features& media) const override;

    void set_base_url(const char* base) override;
    void import_css(std::string& text, const std::string& url, std::string& base) override;
    void load_image(const char* source, const char* base, bool) override;
    void get_image_size(const char* source, const char* base, litehtml::size& size) override;

    void draw_text(Handle, const char* text, Handle font, litehtml::web_color colour,
                   const litehtml::position& box) override;
    void draw_list_marker(Handle, const litehtml::list_marker& marker) override;
    void draw_background(Handle, const litehtml::background_paint& background) override;
    void draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& box, bool) override;
    void set_clip(const litehtml::position& box, const litehtml::border_radiuses&, bool, bool) override;
    void del_clip() override;

    // What we have no use for.
    void delete_font(Handle) override {}
    void set_caption(const char*) override {}
    void set_cursor(const char*) override {}
    void link(const litehtml::document::ptr&, const Element&) override {}
    void on_anchor_click(const char*, const Element&) override {}
    void get_language(std::string&, std::string&) const override {}
    Element create_element(const char*, const litehtml::string_map&, const litehtml::document::ptr&) override
    {
        return nullptr;
    }

    LivingPages::Member living_;
    /// What the readings hold; the page that they hand back is no longer charged to it.
    MemoryAccount account_;
    const std::string url_;
    const std::string html_;
    std::string base_;
    std::shared_ptr<const Font> face_;
    Size window_;
    bool shrinksToFit_;
    PageFiles files_;
    /// Of the game's own style, how elements look before the page has its say.
    std::vector<css::Rule> ownRules_;
    /// What litehtml is handed, but for the sheet, which is written with every reading.
    std::optional<RewrittenPage> rewritten_;
    std::list<PageFont> fonts_;
    Size size_;
    PageRecord record_;
    /// Set while the page is being drawn into its record.
    bool isRecording_ = false;
    /// Set while the page is being measured: the largest size that each picture is drawn at.
    std::vector<std::pair<std::string, Size>>* drawnSizes_ = nullptr;
    bool hasDefaultStyle_ = false;
    /// Once a reading has named the page's pictures.
    bool hasAskedForPictures_ = false;
    litehtml::context context_;
    /// The page's own sheets, as the game has written them, for the document that is read now.
    litehtml::css pageStyle_;
    litehtml::document::ptr document_;
};

} // namespace engine
