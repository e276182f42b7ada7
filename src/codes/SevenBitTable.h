#pragma once
// The 1317 syllables of the 7-bit Wansung code, as Johab codes in ascending
// order; a syllable's entry number fixes its two bytes (first byte 0x5F to
// 0x7E, see SevenBitToJohab). One row per first byte; entry numbers run on
// from row to row.
#include <array>

#include "codes/JohabTable.h"

inline constexpr int SevenBitCount = 1317;

// clang-format off
inline constexpr std::array<WORD, SevenBitCount> SevenBitTable = JohabTable<SevenBitCount>(
    // first byte 0x5F, second bytes 0x55–0x7E (entries 0-41)
    Johab("가각간갇갈감갑값갓갔강갖같갚개객갠갤갬갭갱걀거걱건걷걸검겁것겅겉게겐겔겟겠겨격겪견결"),
    // first byte 0x60, second bytes 0x21, 0x23–0x7E (entries 42-134)
    Johab("겸겹겼경곁계고곡곤곧골곪곰곱곳공과곽관괄광괘괜괭괴괸굉교구국군굳굴굵굶굼굽굿궁권궐궤귀귓규균귤그극근글긁금급긋긍기긴길김깃깊까깍깎깐깔깜깝깡깥깨깰꺼꺽꺾껌껍껑께껴꼇꼬꼭꼰꼴꼼꼽꽁꽂꽃꽈꽉"),
    // first byte 0x61, second bytes 0x40–0x5F (entries 135-166)
    Johab("꽤꽹꾀꾜꾸꾹꾼꿀꿇꿈꿔꿰뀌끄끈끊끌끔끗끝끼낀낄낌나낙낚난날낡남납"),
    // first byte 0x62, second bytes 0x40–0x5F (entries 167-198)
    Johab("낫났낭낮낯낱낳내낸낼냄냅냇냈냉냐냥너넉넋넌널넓넘넝넣네넥넨넬넷녀"),
    // first byte 0x63, second bytes 0x40–0x5F (entries 199-230)
    Johab("녁년념녔녕녘노녹논놀놈놉놋농높놓놨뇌뇨뇽누눈눌눠뉘뉴늄느늑는늘늙"),
    // first byte 0x64, second bytes 0x40–0x5F (entries 231-262)
    Johab("늠능늦늪늬니닉닌닐님닙닝다닥닦단닫달닭닮닳담답닷당닻닿대댁댄댈댐"),
    // first byte 0x65, second bytes 0x40–0x5F (entries 263-294)
    Johab("댓댕더덕던덜덤덥덧덩덫덮데덴델뎃뎅도독돈돋돌돔돕동돼됐되된될됨됩"),
    // first byte 0x66, second bytes 0x40–0x5F (entries 295-326)
    Johab("두둑둔둘둠둡둥둬뒀뒤뒷듀드득든듣들듬듭듯등디딕딘딛딜딤딥딧딩딪따"),
    // first byte 0x67, second bytes 0x40–0x5F (entries 327-358)
    Johab("딱딴딸땀땅때땐땜땡떠떡떤떨떫떴떻떼뗄또똑똥뙤뚜뚝뚫뚱뛰뛴뜀뜨뜩뜬"),
    // first byte 0x68, second bytes 0x40–0x5F (entries 359-390)
    Johab("뜯뜰뜸뜻띄띠띤라락란랄람랍랏랐랑랗래랙랜랠램랩랫랬랭랴략량러럭런"),
    // first byte 0x69, second bytes 0x40–0x5F (entries 391-422)
    Johab("럴럼럽럿렀렁렇레렉렌렐렘렛려력련렬렴렵렷렸령례로록론롤롬롭롯롱뢰"),
    // first byte 0x6A, second bytes 0x40–0x5F (entries 423-454)
    Johab("료룡루룩룬룰룸룹룻뤄류륙륜률륨륭르륵른를름릅릇릉릎리릭린릴림립릿"),
    // first byte 0x6B, second bytes 0x40–0x5F (entries 455-486)
    Johab("링마막만많맏말맑맘맙맛망맞맡맣매맥맨맬맴맵맹맺머먹먼멀멈멋멍메멕"),
    // first byte 0x6C, second bytes 0x40–0x5F (entries 487-518)
    Johab("멘멜멤멧며면멸명몇모목몫몬몰몸몹못몽묘무묵묶문묻물뭄뭇뭉뭏뭐뭔뭘"),
    // first byte 0x6D, second bytes 0x40–0x5F (entries 519-550)
    Johab("뭣뮤뮴므믈믐미믹민믿밀밈밉밍및밑바박밖반받발밝밟밤밥밧방밭배백밴"),
    // first byte 0x6E, second bytes 0x40–0x5F (entries 551-582)
    Johab("밸뱀뱃뱅뱉버벅번벌범법벗벙벚베벤벨벵벼벽변별볍볏병볕보복본볼봄봅"),
    // first byte 0x6F, second bytes 0x40–0x5F (entries 583-614)
    Johab("봇봉봐봤뵈뵐부북분불붉붐붓붕붙뷔뷰브븐블비빅빈빌빔빗빙빚빛빠빡빤"),
    // first byte 0x70, second bytes 0x40–0x5F (entries 615-646)
    Johab("빨빵빼빽뺀뺄뺌뺏뺨뻐뻔뻗뻘뻥뻬뼈뽀뽑뽕뿌뿍뿐뿔뿜쁘쁜쁠쁨삐사삭산"),
    // first byte 0x71, second bytes 0x40–0x5F (entries 647-678)
    Johab("살삶삼삽삿샀상샅새색샌샐샘생샤샬샷샹서석섞선설섬섭섯섰성세섹센셀"),
    // first byte 0x72, second bytes 0x40–0x5F (entries 679-710)
    Johab("셈셉셋셔션셨소속손솔솜솟송솥쇄쇠쇼숀수숙순숟술숨숫숭숲숴쉐쉘쉬쉰"),
    // first byte 0x73, second bytes 0x40–0x5F (entries 711-742)
    Johab("쉴쉽슈슘슛스슥슨슬슭슴습슷승시식신싣실싫심십싯싱싶싸싹싼쌀쌍쌓쌔"),
    // first byte 0x74, second bytes 0x40–0x5F (entries 743-774)
    Johab("써썩썬썰썼썽쎄쏘쏟쏠쏴쑤쑥쓰쓱쓴쓸씀씁씌씨씩씬씰씹씻씽아악안앉않"),
    // first byte 0x75, second bytes 0x40–0x5F (entries 775-806)
    Johab("알앓암압앗았앙앞애액앤앨앰앵야약얀얄얇얌양얕얗얘어억언얹얻얼얽엄"),
    // first byte 0x76, second bytes 0x40–0x5F (entries 807-838)
    Johab("업없엇었엉엌엎에엑엔엘엠엣엥여역엮연열염엽엿였영옆옇예옛오옥온올"),
    // first byte 0x77, second bytes 0x40–0x5F (entries 839-870)
    Johab("옭옮옳옴옵옷옹와왁완왈왔왕왜외왼요욕욘용우욱운울움웁웃웅워웍원월"),
    // first byte 0x78, second bytes 0x40–0x5F (entries 871-902)
    Johab("웠웨웬웰위윈윌윗윙유육윤율융으윽은을음읍응의이익인일읽잃임입잇있"),
    // first byte 0x79, second bytes 0x40–0x5F (entries 903-934)
    Johab("잉잊잎자작잔잖잘잠잡잣장잦재잴잿쟁쟈저적전절젊점접젓정젖제젝젠젤"),
    // first byte 0x7A, second bytes 0x40–0x5F (entries 935-966)
    Johab("젯져젼졌조족존졸좀좁종좇좋좌죄죠죤주죽준줄줌줍줏중줘쥐쥬즈즉즌즐"),
    // first byte 0x7B, second bytes 0x21, 0x23–0x7E (entries 967-1059)
    Johab("즘즙증지직진질짊짐집짓징짖짙짚짜짝짠짤짧짱째쨌쨍쩌쩍쩐쩔쩡쪼쪽쫓쭈쭉쭐쯔쯤찌찍찐찔찢찧차착찬찮찰참찹찻찼창찾채책챈챔챙챠처척천철첨첩첫청체첵첼쳐쳤초촉촌촐촛총촬최추축춘출춤춥충춰췌취츄츠"),
    // first byte 0x7C, second bytes 0x21, 0x23–0x7E (entries 1060-1152)
    Johab("측츰층치칙친칠침칩칫칭카칵칸칼캄캉캐캔캘캠캡커컥컨컬컴컵컷컸케켄켈켓켜켠켤켰코콕콘콜콤콧콩쾌쿠쿡쿨쿵퀴퀸큐크큰클큼키킥킨킬킴킷킹타탁탄탈탐탑탓탕태택탠탤탬탱터턱턴털텀텁텅테텍텐텔템토톡톤"),
    // first byte 0x7D, second bytes 0x21, 0x23–0x7E (entries 1153-1245)
    Johab("톨톰톱통퇴투툭툴퉁튀튜트특튼틀틈틋틔티틱틴틸팀팁팅파팍팎판팔팜팝팟팠팡팥패팩팬팽퍼퍽펀펄펌펐페펜펠펴편펼평폐포폭폰폴폼퐁표푸푹푼풀품풋풍퓨프픈플픔피픽핀필핌핍핏핑하학한할함합핫항해핵핸햄"),
    // first byte 0x7E, second bytes 0x21, 0x23–0x68 (entries 1246-1316)
    Johab("햇했행향허헌헐험헛헝헤헥헨헬혀혁현혈혐협혔형혜호혹혼홀홈홉홋홍화확환활홧황회획횡효후훅훈훌훔훗훤훨훼휘휠휨휴흉흐흑흔흘흙흠흡흥흩희흰히힌힐힘힛")
);
// clang-format on

static_assert(
    [] {
        for (std::size_t i = 1; i < SevenBitTable.size(); ++i) {
            if (SevenBitTable[i - 1] >= SevenBitTable[i]) {
                return false;
            }
        }
        return true;
    }(),
    "the 7-bit syllables must be in ascending Johab order");
