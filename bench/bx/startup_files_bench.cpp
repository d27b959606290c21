// Start-up cost of large or hostile files of the installation and the
// profile: each case writes one file, then loads it as the game's start does
// (AppConfig.xml through the file access, ProfileConfig.xml as the writable
// profile document and the profile list over it). "bytes" is the file's
// size; "peak_MB" the process's peak resident memory while a profile file
// loads. A refused profile file is kept aside by the load and put back for
// the next iteration.
#include "bench/support/BenchDirectory.h"
#include "bx/app/BxAppConfig.h"
#include "bx/app/BxProfileConfig.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlParser.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string ManyAttributes(int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    return attributes;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The peak resident memory since the last ResetPeakMemory, in MB.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Writes the file, lets the text go, and loads the file as the start does;
// "peak_MB" is the peak memory of the process during the load.
void LoadProfileFile(benchmark::State& state, std::string text)
{
    BenchDirectory directory("bx-startup-bench");
    const std::string path = directory.File("ProfileConfig.xml");
    const size_t bytes = text.size();
    Write(path, text);
    std::string().swap(text);
    for (auto _ : state)
    {
        state.PauseTiming();
        ResetPeakMemory();
        state.ResumeTiming();
        BxProfileConfig config;
        config.Init(Wm3::LoadWritableXmlDocument(path.c_str()));
        benchmark::DoNotOptimize(config.GetProfile("p1"));
        state.PauseTiming();
        state.counters["peak_MB"] = PeakMegabytes();
        if (!std::filesystem::exists(path))
            std::filesystem::rename(std::filesystem::directory_iterator(directory.Path())->path(), path);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Each text is made by a function of its own, so that no temporary of its
// making is still alive while the file loads.
std::string ProfileElementText(int attributes)
{
    return "<profileconfig active=\"p1\"><profile name=\"p1\"><player" + ManyAttributes(attributes) +
           "/></profile></profileconfig>";
}

std::string ManyProfilesText(int profiles)
{
    std::string text = "<profileconfig active=\"p1\">";
    for (int i = 0; i < profiles; ++i)
        text += "<profile name=\"p" + std::to_string(i) + "\"/>";
    return text + "</profileconfig>";
}

std::string LongAttributeText(size_t megabytes)
{
    std::string text = "<profileconfig><profile name=\"p1\"><player nickname=\"";
    text.append(megabytes << 20, 'n');
    return text + "\"/></profile></profileconfig>";
}

// Profile files just inside the limits (XmlParser.h), holding as much work
// for the parser as the limits let through: elements of the most
// attributes, the most elements, and one attribute filling the file.
std::string FilledProfileText(int attributesPerElement, size_t elements)
{
    const std::string element = "<i" + ManyAttributes(attributesPerElement) + "/>";
    std::string text = "<profileconfig><profile name=\"p1\">";
    const size_t room = (Wm3::MAX_XML_BYTES - 64) / element.size();
    for (size_t i = 0; i < std::min(elements, room); ++i)
        text += element;
    return text + "</profile></profileconfig>";
}

void ProfileElementWithManyAttributes(benchmark::State& state)
{
    LoadProfileFile(state, ProfileElementText(static_cast<int>(state.range(0))));
}

void ManyProfiles(benchmark::State& state)
{
    LoadProfileFile(state, ManyProfilesText(static_cast<int>(state.range(0))));
}

void LongProfileAttribute(benchmark::State& state)
{
    LoadProfileFile(state, LongAttributeText(static_cast<size_t>(state.range(0))));
}

void ElementsOfTheMostAttributes(benchmark::State& state)
{
    LoadProfileFile(state, FilledProfileText(Wm3::MAX_XML_ATTRIBUTES, Wm3::MAX_XML_NODES - 3));
}

void TheMostElements(benchmark::State& state)
{
    const size_t elements = Wm3::MAX_XML_NODES - 3;
    const int attributes = static_cast<int>((Wm3::MAX_XML_BYTES - 64) / elements / 8) - 1;
    LoadProfileFile(state, FilledProfileText(attributes, elements));
}

void AppConfigWithManyAttributes(benchmark::State& state)
{
    BenchDirectory directory("bx-startup-bench");
    const std::string text = "<appconfig><editions><edition id=\"1\" name=\"Demo\" onlinemodes=\"0\"" +
                             ManyAttributes(static_cast<int>(state.range(0))) + "/></editions></appconfig>";
    Write(directory.File("AppConfig.xml"), text);
    const Wm3::FileIO files(directory.Path().c_str(), Wm3::FileIO::Storage::PLAIN);
    for (auto _ : state)
    {
        BxAppConfig config(Wm3::LoadXmlDocument("AppConfig.xml", files), 1, "en");
        Wm3::String name;
        bool online = false;
        benchmark::DoNotOptimize(config.GetEdition(name, online));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

// The system configuration with as many "attribute" elements as a document
// may hold.
void SystemConfigWithManyAttributes(benchmark::State& state)
{
    BenchDirectory directory("bx-startup-bench");
    const std::string path = directory.File("SystemConfig.xml");
    std::string text = "<systemconfig>";
    for (int i = 0; i < state.range(0); ++i)
        text += "<attribute name=\"a" + std::to_string(i) + "\" selected=\"1\"/>";
    Write(path, text + "</systemconfig>");
    for (auto _ : state)
    {
        Wm3::SystemConfigBase config(path.c_str());
        benchmark::DoNotOptimize(config.Load());
    }
}

// strings.xml with one key given for as many editions as a document may hold.
void StringsOfManyEditions(benchmark::State& state)
{
    BenchDirectory directory("bx-startup-bench");
    std::string text = "<strings>";
    for (int i = 0; i < state.range(0); ++i)
        text += "<string key=\"k\" edition=\"" + std::to_string(i) + "\" en=\"x\"/>";
    Write(directory.File("strings.xml"), text + "</strings>");
    const Wm3::FileIO files(directory.Path().c_str(), Wm3::FileIO::Storage::PLAIN);
    for (auto _ : state)
    {
        const auto document = Wm3::LoadXmlDocument("strings.xml", files);
        Wm3::StringTable table(document ? document->RootElement() : nullptr);
        benchmark::DoNotOptimize(table.GetDefaultEdition());
    }
}

}  // namespace

BENCHMARK(StringsOfManyEditions)->Arg(10000)->Arg(65000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SystemConfigWithManyAttributes)->Arg(10000)->Arg(65000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProfileElementWithManyAttributes)->Arg(10000)->Arg(20000)->Arg(80000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ManyProfiles)->Arg(10000)->Arg(40000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AppConfigWithManyAttributes)->Arg(10000)->Arg(80000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ElementsOfTheMostAttributes)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TheMostElements)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LongProfileAttribute)->Arg(7)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
