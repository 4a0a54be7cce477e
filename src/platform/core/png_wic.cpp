// The pixels of a PNG picture through the Windows Imaging Component's PNG decoder, converted
// to our straight-alpha pixels; the checks and messages around it are shared (png.cpp).
#include "png.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Needs the types of <windows.h> first.
#include <wincodec.h>

#include <cstdio>
#include <string>

namespace platform {
namespace {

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

} // namespace

std::string decodePngPixels(const std::uint8_t* data, std::size_t size, TBitmap& bitmap) {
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
    hr = converted->CopyPixels(nullptr, stride, stride * h, reinterpret_cast<BYTE*>(decoded.writableData()));
    if (FAILED(hr)) return hresultText("decoding", hr);
    bitmap = std::move(decoded);
    return {};
}

} // namespace platform
