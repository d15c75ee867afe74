/*
 * Drives the queue that starts services one after another by ascending order. The fixture classes
 * write their name into a shared journal when started and then answer through a function kept per
 * class, so a test can complete a service at once, hold its completion back, report an error or
 * throw. Journal and answers are static and outlive a test, which is why the fixtures reset them
 * at both ends. Later tests take services from templates, assets and content files, and the last
 * ones cover the JSON configuration that names them.
 */
#include "framework/core/Initialization/InitializationQueue.h"

#include "engine/base/LogCapture.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Abstraction/IScheduler.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Statistics/StatisticsManager.h"
#include "tests/engine/scene/SceneFixture.h"

#include "support/TempDir.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Modules::General;
using Abstraction::IInitializableService;
using Abstraction::InitializationStatus;
using Reflection::Object;
using Reflection::Type;

// Queue services for these tests. Each writes its name into the journal when started and then answers as its
// class's `answer` says (by default: complete at once).
namespace QueueFixture {

// One list for all fixture classes, so that the order of starts across services can be compared.
inline std::vector<std::string> journal;

// Self gives each class its own answer and pendingComplete, because static members of a template
// exist once per instantiation. Scripting Early therefore leaves Middle as it was, while LateMock
// shares the members of Late.
template <class Self>
struct Recorded : IInitializableService {
    using Answer = std::function<void(CompleteCallback&, ErrorCallback&, IInitializableService&)>;
    inline static Answer answer;
    // Empty until a deferred service has been started, so a test may call it only after that.
    inline static CompleteCallback pendingComplete;

    void InitializeService(ServiceLocator::IServiceContainer&, CompleteCallback onComplete,
                           ErrorCallback onError) override {
        // Written before the answer runs, so a service that throws or defers is in the journal as
        // well. The name is that of the template argument, which is why a started LateMock appears
        // as "Late".
        journal.push_back(Type::Of<Self>().Name());
        if (answer)
            answer(onComplete, onError, *this);
        else
            onComplete();
    }
    static void Reset() {
        answer = nullptr;
        pendingComplete = nullptr;
    }
    // Keeps the completion for the test to call later.
    static void Defer() {
        // The callback is copied, because the reference points to a parameter of InitializeService
        // and ends with that call. No capture is needed: pendingComplete is static.
        answer = [](CompleteCallback& complete, ErrorCallback&, IInitializableService&) {
            pendingComplete = complete;
        };
    }
};

// The contracts are empty apart from the virtual destructor, which makes them polymorphic. The
// tests need that to cast a looked-up service back to its class with dynamic_cast.
struct IEarly {
    virtual ~IEarly() = default;
};
struct IMiddle {
    virtual ~IMiddle() = default;
};
struct ILate {
    virtual ~ILate() = default;
};
struct IRecordOnly {
    virtual ~IRecordOnly() = default;
};

// The number is the order, lower first and negatives allowed, and the type after it is the
// contract the service is registered under. Here -5 puts Early before Middle (1) and Late (3).
struct Early : IEarly, Recorded<Early> {
    using QueueService = InitQueueService<-5, IEarly>;
};
struct Middle : IMiddle, Recorded<Middle> {
    using QueueService = InitQueueService<1, IMiddle, IEarly>;
};
struct Late : ILate, Recorded<Late> {
    using QueueService = InitQueueService<3, ILate>;
};
// Names no contract, so it is started but leaves nothing in the container.
struct Unbound : Recorded<Unbound> {
    using QueueService = InitQueueService<0>;
};
// Carries the attribute without the start contract: created and registered only.
struct RecordOnly : IRecordOnly {
    using QueueService = InitQueueService<-999, IRecordOnly>;
};
// A subclass without its own attribute has its base's.
struct LateMock : Late {};
// The mirror image of RecordOnly: it can be started but has no QueueService, so the queue refuses
// it.
struct NoAttribute : Recorded<NoAttribute> {};

struct IOnScene {
    virtual ~IOnScene() = default;
};
// A service that is a scene component as well, so one instance is reached both from its scene
// object and through IOnScene.
struct OnScene : Orvo::Behaviour, IOnScene, Recorded<OnScene> {
    using QueueService = InitQueueService<2, IOnScene>;
};

struct ITuned {
    virtual ~ITuned() = default;
};
// A settings asset that is the service.
struct Tuned : ITuned, Recorded<Tuned> {
    using QueueService = InitQueueService<7, ITuned>;
    // The default differs from the 2.5 in the test's content file, so finding 2.5 proves that the
    // file was read.
    float speed = 1.0f;
    ORVO_JSON_FIELDS(Tuned, speed)
};

// LateMock is covered through Late, and RecordOnly has no state to clear. A further Recorded class
// whose answer a test sets needs its own line here, or the answer carries over into the next test.
void ResetAll() {
    journal.clear();
    Early::Reset();
    Middle::Reset();
    Late::Reset();
    Unbound::Reset();
    OnScene::Reset();
    Tuned::Reset();
}

} // namespace QueueFixture

using namespace QueueFixture;

namespace {

// Gives each test its own container and a queue that counts completions and keeps the errors. The
// process state is declared first, so that its reset comes before the container, the queue and the
// registrations in the constructor body.
struct QueueTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    ServiceLocator::ServiceContainer container{nullptr};
    InitializationQueue queue{container};
    int completed = 0;
    std::vector<InitializationStatus> errors;
    std::vector<Type> errorServices;

    // Unbound and LateMock are left out: the tests add them by type, which works without a
    // registration here. A configuration names its classes as text.
    QueueTest() {
        ResetAll();
        InitQueueServiceRegistry::Register<Early>();
        InitQueueServiceRegistry::Register<Middle>();
        InitQueueServiceRegistry::Register<Late>();
        InitQueueServiceRegistry::Register<RecordOnly>();
        // Known to reflection alone, as it has no attribute to register with the queue. Its name
        // can thus be found in a configuration and then be refused.
        Reflection::TypeRegistry::Register<NoAttribute>();
        queue.SetOnComplete([this] { ++completed; })
            .SetOnError([this](const Object& service, InitializationStatus s) {
                errors.push_back(s);
                errorServices.push_back(service.GetType());
            });
    }
    // Clears the static answers once more, since their lambdas may refer to locals of the test
    // that has just ended.
    ~QueueTest() override { ResetAll(); }

    // Makes bindings with neither template nor asset from pairs of class name and store flags.
    static InitializationQueueConfiguration
    Configuration(std::vector<std::pair<std::string, SupportedPlarforms>> classes) {
        InitializationQueueConfiguration configuration;
        for (auto& [name, stores] : classes)
            configuration.AddBinding(name, nullptr, nullptr, stores);
        return configuration;
    }
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(QueueTest, ServicesStartByAscendingOrderEachOnlyAfterThePreviousCompleted) {
    // With all three completions held back, each step of the queue is driven by hand.
    Early::Defer();
    Middle::Defer();
    Late::Defer();
    int preInit = 0;
    int postInit = 0;
    queue.OnServicePreInit += [&](const Object&) { ++preInit; };
    queue.OnServicePostInit += [&] { ++postInit; };
    // Added as 3, -5, 1, so a start in the order of adding would show up in the journal.
    queue.AddService<Late>().AddService<Early>().AddService<Middle>();
    EXPECT_EQ(queue.ServicesCount(), 3);

    queue.Apply();
    EXPECT_EQ(journal, (Journal{"Early"}));
    EXPECT_EQ(GetService<IEarly>(container), nullptr); // registered only on completion
    Early::pendingComplete();
    EXPECT_NE(ServiceLocator::GetService<IEarly>(container), nullptr);
    // Completing Early starts Middle within the same call, without a frame or another Apply.
    EXPECT_EQ(journal, (Journal{"Early", "Middle"}));
    Middle::pendingComplete();
    EXPECT_EQ(journal, (Journal{"Early", "Middle", "Late"}));
    // Late has started but not answered, so the queue is not done yet.
    EXPECT_EQ(completed, 0);
    Late::pendingComplete();

    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(preInit, 3);
    EXPECT_EQ(postInit, 3);
    EXPECT_NE(ServiceLocator::GetService<ILate>(container), nullptr);
}

TEST_F(QueueTest, AWarningIsReportedAndGoesOnWhileAnyOtherErrorStopsTheQueueForGood) {
    struct Case {
        InitializationStatus status;
        bool goesOn;
    };
    // None is an error too: a status other than Warning ends the queue once it is passed to the
    // error callback.
    for (Case c : {Case{InitializationStatus::Warning, true}, Case{InitializationStatus::Failed, false},
                   Case{InitializationStatus::Skipped, false}, Case{InitializationStatus::None, false}}) {
        SCOPED_TRACE(ToString(c.status));
        // Each case has its own container and queue, so that neither earlier registrations nor a
        // stopped queue carry over.
        ServiceLocator::ServiceContainer local(nullptr);
        InitializationQueue run(local);
        int runCompleted = 0;
        std::vector<InitializationStatus> runErrors;
        run.SetOnComplete([&] { ++runCompleted; }).SetOnError([&](const Object&, InitializationStatus s) {
            runErrors.push_back(s);
        });
        // Has to come before the answer is set, because it clears the answers along with the
        // journal.
        ResetAll();
        // Capturing c by reference works because Apply runs the whole queue within this pass of
        // the loop.
        Middle::answer = [&](auto&, auto& error, IInitializableService& self) { error(self, c.status); };

        run.AddService<Early>().AddService<Middle>().AddService<Late>().Apply();

        EXPECT_EQ(runErrors, (std::vector<InitializationStatus>{c.status}));
        // A service that answers with a warning is registered like one that completed; with the
        // other statuses it is not.
        EXPECT_EQ(ServiceLocator::GetService<IMiddle>(local) != nullptr, c.goesOn);
        EXPECT_EQ(journal, (c.goesOn ? Journal{"Early", "Middle", "Late"} : Journal{"Early", "Middle"}));
        EXPECT_EQ(runCompleted, c.goesOn ? 1 : 0);
    }
}

TEST_F(QueueTest, UnboundServicesStartUnregisteredAndRecordOnlyClassesRegisterWithoutStarting) {
    // Taken before the run, so that the check measures the growth and does not depend on what a
    // new container already holds. One entry is added, by RecordOnly.
    int containerCount = container.Count();
    queue.AddService<Unbound>().AddService<RecordOnly>().Apply();
    EXPECT_EQ(journal, (Journal{"Unbound"}));
    EXPECT_NE(ServiceLocator::GetService<IRecordOnly>(container), nullptr);
    EXPECT_EQ(container.Count(), containerCount + 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(QueueTest, ASubclassWithoutItsOwnAttributeHasItsBasesValues) {
    // Defers LateMock too, which uses the same static answer.
    Late::Defer();
    queue.AddService<LateMock>().AddService<Early>().Apply();
    // LateMock was added first but starts second, because it has order 3 from Late against -5 for
    // Early.
    EXPECT_EQ(journal, (Journal{"Early", "Late"}));
    Late::pendingComplete();
    auto late = ServiceLocator::GetService<ILate>(container);
    // The registered instance is the subclass itself, not a plain Late.
    EXPECT_NE(dynamic_cast<LateMock*>(late.get()), nullptr);
}

TEST_F(QueueTest, AClassWithoutTheAttributeIsAnArgumentFailureAndNothingStarts) {
    try {
        queue.AddService<NoAttribute>();
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Type NoAttribute must implement by InitQueueServiceAttribute attribute!");
    }
    // Early is valid and listed first, yet it must not start: one refused class rejects the whole
    // configuration before a service runs.
    auto configuration = Configuration({{"QueueFixture.Early", SupportedPlarforms::All},
                                        {"QueueFixture.NoAttribute", SupportedPlarforms::All}});
    EXPECT_THROW(queue.Apply(configuration), ArgumentException);
    EXPECT_TRUE(journal.empty());
    // Neither the refused class nor the refused configuration leaves an entry in the queue.
    EXPECT_EQ(queue.ServicesCount(), 0);
}

TEST_F(QueueTest, TheConfigurationKeepsOnlyThisStoresBindingsAndLogsNamesOfNoClass) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture log;
    // With no target given, the queue keeps bindings that carry the Google flag. Early passes
    // because one matching flag among several is enough, Middle is for Amazon alone, and Erly
    // matches no class.
    queue.Apply(
        Configuration({{"QueueFixture.Late", SupportedPlarforms::Google},
                       {"QueueFixture.Middle", SupportedPlarforms::Amazon},
                       {"QueueFixture.Erly", SupportedPlarforms::All},
                       {"QueueFixture.Early", SupportedPlarforms::Google | SupportedPlarforms::iOS}}));
    // Late is listed first but still starts after Early: the order comes from the classes, not
    // from the configuration.
    EXPECT_EQ(journal, (Journal{"Early", "Late"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(
        log.Contains("Type QueueFixture.Erly doesn't exists. Check your Initialization Queue Configurator"));
    // Four bindings, less the one for the other store and the unknown name.
    EXPECT_EQ(queue.ServicesCount(), 2);
}

TEST_F(QueueTest, AStoreTargetWithoutAFlagOrAllSkippedBindingsCompletesAtOnce) {
    // GooglePlay has a flag, but its binding is for Huawei. Samsung and None have no flag, so even
    // a binding for All is skipped.
    for (AndroidTarget target : {AndroidTarget::GooglePlay, AndroidTarget::Samsung, AndroidTarget::None}) {
        ServiceLocator::ServiceContainer local(nullptr);
        InitializationQueue run(local, target);
        int runCompleted = 0;
        run.SetOnComplete([&] { ++runCompleted; });
        ResetAll();
        run.Apply(Configuration(
            {{"QueueFixture.Early",
              target == AndroidTarget::GooglePlay ? SupportedPlarforms::Huawei : SupportedPlarforms::All}}));
        EXPECT_TRUE(journal.empty());
        // A queue with nothing to start still reports completion, so code waiting for it can go
        // on.
        EXPECT_EQ(runCompleted, 1);
    }
}

TEST_F(QueueTest, ARegistrationFailingOnCompletionReachesTheErrorCallbackAndStopsTheQueue) {
    // The same class listed twice: its second registration is a duplicate.
    queue.AddService<Early>().AddService<Early>().AddService<Late>();
    // The exception from the second registration has to arrive as Failed in the error callback
    // instead of leaving Apply.
    EXPECT_NO_THROW(queue.Apply());
    // The duplicate is started and fails only when it completes, so it appears in the journal
    // twice. Late is not reached.
    EXPECT_EQ(journal, (Journal{"Early", "Early"}));
    EXPECT_EQ(errors, (std::vector<InitializationStatus>{InitializationStatus::Failed}));
    EXPECT_EQ(errorServices, (std::vector<Type>{Type::Of<Early>()}));
    EXPECT_EQ(completed, 0);
}

TEST_F(QueueTest, AServiceThatThrowsOnStartIsReportedAsFailed) {
    // Thrown out of InitializeService itself, before either callback has been used.
    Middle::answer = [](auto&, auto&, IInitializableService&) { throw std::runtime_error("no network"); };
    queue.AddService<Early>().AddService<Middle>().AddService<Late>();
    EXPECT_NO_THROW(queue.Apply());
    EXPECT_EQ(errors, (std::vector<InitializationStatus>{InitializationStatus::Failed}));
    // Middle is logged because it was started, and Late is missing because an exception counts as
    // Failed, not as a warning.
    EXPECT_EQ(journal, (Journal{"Early", "Middle"}));
    EXPECT_EQ(completed, 0);
}

TEST_F(QueueTest, AServiceThatAnswersTwiceStartsTheNextOnlyOnce) {
    // The first answer counts, and the second completion and the warning after it are ignored.
    // Otherwise Middle would start more than once and errors would hold an entry.
    Early::answer = [](auto& complete, auto& error, IInitializableService& self) {
        complete();
        complete();
        error(self, InitializationStatus::Warning);
    };
    queue.AddService<Early>().AddService<Middle>().AddService<Late>().Apply();
    EXPECT_EQ(journal, (Journal{"Early", "Middle", "Late"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(completed, 1);
}

TEST_F(QueueTest, ASecondApplyCreatesEveryListedServiceAnew) {
    // Unbound registers nothing, so the second run cannot fail on a contract that is already
    // taken.
    queue.AddService<Unbound>().Apply();
    // The list of services survives a run, so nothing has to be added again.
    queue.Apply();
    EXPECT_EQ(journal, (Journal{"Unbound", "Unbound"}));
    EXPECT_EQ(completed, 2);
}

namespace {

// Adds a live engine for services that sit on scene objects. Early is the one fixture class
// registered here; a test that names others in a configuration registers them itself.
struct QueueOnSceneTest : Orvo::Testing::SceneFixture {
    ServiceLocator::ServiceContainer container{nullptr};
    InitializationQueue queue{container};
    int completed = 0;

    QueueOnSceneTest() {
        ResetAll();
        InitQueueServiceRegistry::Register<Early>();
        queue.SetOnComplete([this] { ++completed; });
    }
    ~QueueOnSceneTest() override {
        ResetAll();
        // The hook is shared by the process and may capture the test, so it has to be taken out
        // before the fixture is gone.
        ServiceSources::SetTemplateHook(nullptr);
    }
};

} // namespace

TEST_F(QueueOnSceneTest, TheFrameworksOwnQueueClassesAreCreatedAndRegisteredWithoutStarting) {
    InitializationQueueConfiguration configuration;
    // The fixture does not register these two classes, yet their names resolve.
    configuration.AddBinding("Modules.General.Scheduler", nullptr, nullptr, SupportedPlarforms::All);
    configuration.AddBinding("Modules.General.StatisticsManager", nullptr, nullptr, SupportedPlarforms::All);
    queue.Apply(configuration);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(ServiceLocator::GetService<Abstraction::IStatisticsManager>(container), nullptr);
    auto scheduler = ServiceLocator::GetService<Abstraction::IScheduler>(container);
    ASSERT_NE(scheduler, nullptr);
    // The scheduler is a component, so it gets a scene object named after its class, placed in the
    // boot scene.
    Orvo::SceneObject* object = engine.FindObject("Scheduler");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&object->scene(), &engine.bootScene());
    // Casting the component to the contract gives the address to compare with the container's, so
    // equality means one and the same instance.
    EXPECT_EQ(static_cast<Abstraction::IScheduler*>(object->GetComponent<Scheduler>()), scheduler.get());
}

TEST_F(QueueOnSceneTest, AServiceFromATemplateIsTheClonesComponentAndAMissingCloneIsSkipped) {
    InitQueueServiceRegistry::Register<OnScene>();
    // Takes the place of loading from content: one path yields a clone, and other paths yield
    // null.
    ServiceSources::SetTemplateHook([this](const std::string& path) -> Orvo::SceneObject* {
        if (path != "Services/OnScene")
            return nullptr;
        // Created in the fixture's scene, while the check below expects it in the boot scene once
        // the queue has run.
        Orvo::SceneObject& clone = scene.CreateObject("OnScene(Clone)");
        clone.AddComponent<OnScene>();
        return &clone;
    });
    InitializationQueueConfiguration configuration;
    configuration.AddBinding("QueueFixture.OnScene", ServiceSources::Protoform("Services/OnScene"), nullptr,
                             SupportedPlarforms::All);
    // The hook gives null for this path, so Early is neither started nor registered, and the queue
    // still completes.
    configuration.AddBinding("QueueFixture.Early", ServiceSources::Protoform("Services/Missing"), nullptr,
                             SupportedPlarforms::All);
    queue.Apply(configuration);
    EXPECT_EQ(QueueFixture::journal, (Journal{"OnScene"}));
    Orvo::SceneObject* clone = engine.FindObject("OnScene(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(&clone->scene(), &engine.bootScene());
    auto service = ServiceLocator::GetService<IOnScene>(container);
    EXPECT_EQ(service.get(), static_cast<IOnScene*>(clone->GetComponent<OnScene>()));
    EXPECT_EQ(ServiceLocator::GetService<IEarly>(container), nullptr);
    EXPECT_EQ(completed, 1);
}

TEST_F(QueueOnSceneTest, AServiceFromAnAssetIsTheAssetItself) {
    auto asset = std::make_shared<Early>();
    queue.AddService<Early>(ServiceSources::Asset(Object::Of(asset))).Apply();
    // Equal addresses show that the asset is registered itself and not as a copy.
    EXPECT_EQ(ServiceLocator::GetService<IEarly>(container).get(), static_cast<IEarly*>(asset.get()));
}

namespace {

// A content folder of its own, with one template and one settings asset.
struct QueueContentTest : QueueOnSceneTest {
    TestSupport::TempDir tempDir{"queue_content"};
    std::filesystem::path root = tempDir.path();
    // Read before the constructor body changes the root, so that the destructor can put it back.
    std::filesystem::path previous = Orvo::Resources::contentRoot();

    QueueContentTest() {
        std::filesystem::create_directories(root / "Services");
        std::ofstream(root / "Services" / "OnScene.json")
            << R"({"name": "OnSceneService", "components": [{"type": "QueueFixture.OnScene"}]})";
        std::ofstream(root / "Services" / "Tuned.json") << R"({"speed": 2.5})";
        Orvo::Resources::SetContentRoot(root);
        // Templates cached under the former root must not answer for the new one. The destructor
        // clears the cache for the same reason.
        Orvo::Template::ClearCache();
        // OnScene needs two registrations: the engine looks up the component type named in the
        // template, and the queue looks up the class named in the configuration.
        Orvo::TypeRegistry::Global().Register<OnScene>("QueueFixture.OnScene");
        InitQueueServiceRegistry::Register<OnScene>();
        InitQueueServiceRegistry::Register<Tuned>();
    }
    ~QueueContentTest() override {
        // The root is shared by the process, so it is put back before the folder behind it is
        // deleted.
        Orvo::Resources::SetContentRoot(previous);
        Orvo::Template::ClearCache();
        std::filesystem::remove_all(root);
    }
};

} // namespace

TEST_F(QueueContentTest, TemplatesAndSettingsAssetsNamedInTheConfigurationComeFromContent) {
    Orvo::LogCapture log;
    // The last two bindings point to content that does not exist and are dropped, while the first
    // two start by their orders, 2 before 7.
    queue.Apply(InitializationQueueConfiguration::FromJsonText(R"({"serviceBindings": [
        {"serviceClass": "QueueFixture.OnScene", "serviceProtoform": "Services/OnScene"},
        {"serviceClass": "QueueFixture.Tuned", "serviceAsset": "Services/Tuned"},
        {"serviceClass": "QueueFixture.Early", "serviceAsset": "Services/Absent"},
        {"serviceClass": "QueueFixture.Late", "serviceProtoform": "Services/Absent"}]})"));

    EXPECT_EQ(QueueFixture::journal, (Journal{"OnScene", "Tuned"}));
    EXPECT_EQ(completed, 1);
    Orvo::SceneObject* clone = engine.FindObject("OnSceneService");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(&clone->scene(), &engine.bootScene());
    EXPECT_EQ(ServiceLocator::GetService<IOnScene>(container).get(),
              static_cast<IOnScene*>(clone->GetComponent<OnScene>()));
    // speed is not part of ITuned, so the service is cast back to its class to read it.
    auto tuned = std::dynamic_pointer_cast<Tuned>(ServiceLocator::GetService<ITuned>(container));
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->speed, 2.5f);
    EXPECT_EQ(ServiceLocator::GetService<IEarly>(container), nullptr);
    EXPECT_EQ(ServiceLocator::GetService<ILate>(container), nullptr);
}

TEST(InitializationQueueConfiguration, ReadsBindingsFromJsonWithTheirDefaults) {
    // The first binding has empty paths and a number for its stores; the second leaves out the
    // asset and the stores to show the defaults.
    auto configuration = InitializationQueueConfiguration::FromJsonText(R"({"serviceBindings": [
        {"serviceClass": "Modules.General.Scheduler", "serviceProtoform": "", "serviceAsset": "",
         "supportedPlarforms": 10},
        {"serviceClass": "QueueFixture.OnScene", "serviceProtoform": "Services/OnScene"}]})");
    ASSERT_EQ(configuration.ServiceBindings().size(), 2u);
    const auto& first = configuration.ServiceBindings()[0];
    EXPECT_EQ(first.serviceClass, "Modules.General.Scheduler");
    // An empty path counts as no source at all, not as a source that finds nothing.
    EXPECT_EQ(first.serviceProtoform, nullptr);
    EXPECT_EQ(first.serviceAsset, nullptr);
    // The number is a set of flags: 10 is Google and Amazon together.
    EXPECT_EQ(first.supportedPlarforms, SupportedPlarforms::Google | SupportedPlarforms::Amazon);
    EXPECT_NE(configuration.ServiceBindings()[1].serviceProtoform, nullptr);
    EXPECT_EQ(configuration.ServiceBindings()[1].supportedPlarforms, SupportedPlarforms::All);
    // The lookup takes a type and matches it to the class name held as text.
    EXPECT_NE(configuration.GetBinding(Type::Of<Scheduler>()), nullptr);
}

TEST(InitializationQueueConfiguration, RefusesMalformedTextWithTheMemberThatIsWrong) {
    // Refused alike are cut-off text, a top level that is no object, a list that is no array, an
    // entry that is no object, and stores given as text instead of a number.
    for (const char* text : {"{", "[]", R"({"serviceBindings": {}})", R"({"serviceBindings": [3]})",
                             R"({"serviceBindings": [{"supportedPlarforms": "Google"}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(InitializationQueueConfiguration::FromJsonText(text), Orvo::JsonError);
    }
    try {
        InitializationQueueConfiguration::FromJsonText(R"({"serviceBindings": [{"serviceClass": 5}]})");
        ADD_FAILURE();
    } catch (const Orvo::JsonError& e) {
        // The message has to carry the path with its index, so that the wrong entry can be found
        // among many.
        EXPECT_NE(std::string(e.what()).find("serviceBindings[0].serviceClass"), std::string::npos);
    }
}

TEST(InitializationQueueConfiguration, AMissingOrUnreadableAssetIsNoConfiguration) {
    TestSupport::TempDir tempDir("queue_configuration");
    const auto root = tempDir.path();
    const auto previous = Orvo::Resources::contentRoot();
    std::filesystem::create_directories(root);
    Orvo::Resources::SetContentRoot(root);
    Orvo::LogCapture log;
    // The reset follows each change of the content, so that the next lookup reads it afresh and
    // does not reuse an earlier answer.
    Orvo::Testing::ResetProcessState();
    EXPECT_FALSE(InitializationQueueConfiguration::DoesInstanceExist());

    // The array is not closed, so the file exists but cannot be parsed; that gives no instance and
    // a log line. The temporary stream closes at the end of the statement, which puts the text on
    // disk before the lookup.
    std::ofstream(root / "InitializationQueueConfiguration.json") << R"({"serviceBindings": [)";
    Orvo::Testing::ResetProcessState();
    EXPECT_FALSE(InitializationQueueConfiguration::DoesInstanceExist());
    EXPECT_TRUE(log.Contains("could not be read"));

    // Opening the file again truncates it, so none of the broken text remains.
    std::ofstream(root / "InitializationQueueConfiguration.json")
        << R"({"serviceBindings": [{"serviceClass": "A"}]})";
    Orvo::Testing::ResetProcessState();
    ASSERT_TRUE(InitializationQueueConfiguration::DoesInstanceExist());
    EXPECT_EQ(InitializationQueueConfiguration::Instance().ServiceBindings().size(), 1u);

    // Forgets the instance read from the temporary folder, so that later tests do not meet it.
    Orvo::Testing::ResetProcessState();
    Orvo::Resources::SetContentRoot(previous);
    std::filesystem::remove_all(root);
}

TEST(InitializationQueueConfiguration, AddingOverwritesTheClassesBindingAndRemovingTakesItOut) {
    InitializationQueueConfiguration configuration;
    configuration.AddBinding("Modules.General.Scheduler", nullptr, nullptr, SupportedPlarforms::All);
    // An empty class name adds nothing, as the size of 1 below shows.
    configuration.AddBinding("", nullptr, nullptr, SupportedPlarforms::All);
    // The class already has a binding, so this replaces its stores and adds no second entry.
    configuration.AddBinding("Modules.General.Scheduler", nullptr, nullptr, SupportedPlarforms::iOS);
    ASSERT_EQ(configuration.ServiceBindings().size(), 1u);
    EXPECT_EQ(configuration.ServiceBindings()[0].supportedPlarforms, SupportedPlarforms::iOS);
    configuration.RemoveBinding(Type::Of<Scheduler>());
    EXPECT_TRUE(configuration.ServiceBindings().empty());
}

TEST(InitializationQueueConfiguration, TheShippedConfigurationReadsAndNamesTheSchedulerForEveryStore) {
    // The path starts at the source tree, so the test does not depend on the working directory.
    std::ifstream file(std::string(TUMBLIX_SOURCE_DIR) + "/content/InitializationQueueConfiguration.json");
    std::stringstream text;
    text << file.rdbuf();
    auto shipped = InitializationQueueConfiguration::FromJsonText(text.str());
    const auto* scheduler = shipped.GetBinding(Type::Of<Scheduler>());
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->supportedPlarforms, SupportedPlarforms::All);
}
