// PNG pictures through the Windows Imaging Component's PNG decoder, converted to our
// straight-alpha pixels. The header is checked here first, as on the other targets, so that a
// damaged file cannot ask for a huge allocation and every target gives the same reasons.
#include "png.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Needs the types of <windows.h> first.
#include <wincodec.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture.h"
#include "win32_utf8.h"

namespace platform {
namespace {

constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool hasPngExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The reason the bytes cannot be a picture we accept, or an empty string.
std::string checkHeader(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "empty file";
    if (size < sizeof pngSignature || std::memcmp(data, pngSignature, sizeof pngSignature) != 0)
        return "not a PNG picture (bad signature)";
    // Signature, chunk length, "IHDR", 13 bytes of header, CRC.
    if (size < 33) return "truncated or corrupt picture (no complete header)";
    if (std::memcmp(data + 12, "IHDR", 4) != 0)
        return "truncated or corrupt picture (the first chunk is not IHDR)";
    const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    const std::string size_text = std::to_string(w) + " x " + std::to_string(h);
    if (w == 0 || h == 0) return "bad picture size: " + size_text;
    if (w > std::uint32_t(maxPictureSide) || h > std::uint32_t(maxPictureSide) ||
        std::int64_t(w) * std::int64_t(h) > maxPicturePixels)
        return "picture too large: " + size_text;
    return {};
}

// Releases a COM interface when it goes out of scope.
template <class T> class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (p_) p_->Release();
    }
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

std::string hresultText(const char* step, HRESULT hr) {
    char text[80];
    std::snprintf(text, sizeof text, "%s failed, error 0x%08lX", step, static_cast<unsigned long>(hr));
    return text;
}

// WIC needs COM on the calling thread; the game decodes on its one GUI thread.
bool comReady() {
    static const bool ready = [] {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
    }();
    return ready;
}

IWICImagingFactory* factory(std::string& error) {
    static IWICImagingFactory* instance = nullptr; // lives as long as the program
    if (!instance && comReady()) {
        const HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IWICImagingFactory, reinterpret_cast<void**>(&instance));
        if (FAILED(hr)) {
            instance = nullptr;
            error = hresultText("starting the imaging component", hr);
        }
    } else if (!instance) {
        error = "COM could not be started";
    }
    return instance;
}

// Decodes the whole picture into `bitmap`; returns the reason on failure.
std::string decodeWic(const std::uint8_t* data, std::size_t size, TBitmap& bitmap) {
    std::string error;
    IWICImagingFactory* wic = factory(error);
    if (!wic) return error;
    if (size > std::size_t(UINT32_MAX)) return "file too large";
    ComRef<IWICStream> stream;
    HRESULT hr = wic->CreateStream(stream.out());
    if (SUCCEEDED(hr)) hr = stream->InitializeFromMemory(const_cast<BYTE*>(data), DWORD(size));
    if (FAILED(hr)) return hresultText("reading", hr);
    // The PNG decoder itself: the kind of picture is chosen by the name, not by the content.
    ComRef<IWICBitmapDecoder> decoder;
    hr = wic->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.out());
    if (SUCCEEDED(hr)) hr = decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand);
    ComRef<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(hr)) hr = decoder->GetFrame(0, frame.out());
    // Straight-alpha BGRA is a little-endian 0xAARRGGBB word, the layout of our pixels; a
    // colour key or palette transparency becomes alpha on the way.
    ComRef<IWICBitmapSource> converted;
    if (SUCCEEDED(hr))
        hr = WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.out());
    UINT w = 0, h = 0;
    if (SUCCEEDED(hr)) hr = converted->GetSize(&w, &h);
    if (FAILED(hr)) return hresultText("decoding", hr);
    if (w == 0 || h == 0 || w > UINT(maxPictureSide) || h > UINT(maxPictureSide))
        return "decoder gave a size of " + std::to_string(w) + " x " + std::to_string(h);
    TBitmap decoded(static_cast<int>(w), static_cast<int>(h));
    const UINT stride = w * UINT(sizeof(Pixel));
    hr = converted->CopyPixels(nullptr, stride, stride * h, reinterpret_cast<BYTE*>(decoded.data()));
    if (FAILED(hr)) return hresultText("decoding", hr);
    bitmap = std::move(decoded);
    return {};
}

std::string loadError(const std::string& name, const std::string& where, const std::string& reason) {
    std::string text = "cannot load picture \"" + name + "\"";
    if (!where.empty()) text += " (in " + where + ")";
    return text + ": " + reason;
}

TBitmap decode(const std::uint8_t* data, std::size_t size, const std::string& name,
               const std::string& where) {
    if (!hasPngExtension(name)) throw EPlatformError(loadError(name, where, "not a PNG picture"));
    std::string reason = checkHeader(data, size);
    if (!reason.empty()) throw EPlatformError(loadError(name, where, reason));
    TBitmap bitmap;
    reason = decodeWic(data, size, bitmap);
    if (!reason.empty())
        throw EPlatformError(loadError(name, where, "truncated or corrupt picture (" + reason + ")"));
    bitmap.updateOpacity();
    return bitmap;
}

std::string workingDirectory() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring cwd(n, L'\0');
    const DWORD got = n ? GetCurrentDirectoryW(n, cwd.data()) : 0;
    if (got == 0 || got >= n) return "an unknown directory";
    cwd.resize(got);
    return win32::narrow(cwd);
}

} // namespace

TBitmap decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    return decode(data, size, name, std::string());
}

TBitmap decodePngFile(const std::string& fileName) {
    const std::string where = workingDirectory();
    // The name is UTF-8; the file system takes it as UTF-16.
    std::wstring wide;
    if (!win32::widenExactly(fileName, wide))
        throw EPlatformError(loadError(fileName, where, "file not found (the name is not valid UTF-8)"));
    const std::filesystem::path path(wide);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (fileName.empty() || status.type() == std::filesystem::file_type::not_found)
        throw EPlatformError(loadError(fileName, where, "file not found"));
    if (status.type() == std::filesystem::file_type::directory)
        throw EPlatformError(loadError(fileName, where, "is a directory"));
    if (!hasPngExtension(fileName)) throw EPlatformError(loadError(fileName, where, "not a PNG picture"));
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EPlatformError(
            loadError(fileName, where, std::string("cannot open the file: ") + std::strerror(errno)));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EPlatformError(loadError(fileName, where, "cannot read the file"));
    return decode(bytes.data(), bytes.size(), fileName, where);
}

} // namespace platform
