// Display names for generated opponents, by country.
#include "framework/utilities/ZUtil.h"

#include "engine/core/Random.h"
#include "engine/format/Utf16.h"
#include "engine/platform/Application.h"

#include <array>
#include <string_view>

namespace Zandu {

namespace {

// Name-part tables. Their sizes fix the draw ranges of a seeded run, so they must not change; repeated
// entries are drawn more often on purpose.

constexpr std::array<std::string_view, 90> kLatinFirst = {
    "Luca",  "Gino", "Hugo",  "Mila",  "Zac",  "Leo",   "Marco", "Paolo",  "Dario", "Enzo",  "Rosa", "Lara",  "Nico",
    "Tito",  "Rico", "Sara",  "Elena", "Ana",  "Ines",  "Lola",  "Pablo",  "Diego", "Ivan",  "Noa",  "Luz",   "Alba",
    "Eva",   "Iker", "Joel",  "Raul",  "Toni", "Pepe",  "Nacho", "Beto",   "Dani",  "Fede",  "Gabi", "Juan",  "Lucas",
    "Mateo", "Nora", "Olga",  "Pilar", "Remy", "Jules", "Louis", "Anais",  "Manon", "Chloe", "Emma", "Lea",   "Zoe",
    "Timo",  "Aldo", "Bruno", "Carla", "Dino", "Elio",  "Fabio", "Gianni", "Livia", "Mauro", "Nina", "Piero", "Renzo",
    "Sofia", "Tino", "Vito",  "Zeno",  "Alma", "Bea",   "Ciro",  "Elsa",   "Flor",  "Gael",  "Iris", "Kiko",  "Lia",
    "Nil",   "Paco", "Rui",   "Sol",   "Ugo",  "Vera",  "Xavi",  "Yago",   "Teo",   "Luca",  "Hugo", "Leo",
};

// The declared size and the list must change together: too many entries fail to compile, but too
// few compile and leave empty texts at the end. An empty part drawn here would count as short in
// SpacedName and give a name with a trailing space. Ten of the 100 entries have three letters
// ("Vas", "Rui", "Rey", "Paz" and "Gil", twice each), and those force the "first second" form.
constexpr std::array<std::string_view, 100> kLatinSecond = {
    "Vas",    "Rui",     "Cruz",   "Hugo",    "Maia",  "Costa",  "Silva",  "Lima",  "Rossi", "Bruni",
    "Conti",  "Ferri",   "Galli",  "Moro",    "Neri",  "Pace",   "Riva",   "Sala",  "Vega",  "Soto",
    "Luna",   "Leal",    "Mora",   "Rey",     "Roca",  "Sanz",   "Paz",    "Gil",   "Diaz",  "Ruiz",
    "Leon",   "Marin",   "Nunes",  "Lobo",    "Melo",  "Reis",   "Dias",   "Faro",  "Gomes", "Pires",
    "Prado",  "Rocha",   "Sousa",  "Viana",   "Abreu", "Brito",  "Cunha",  "Duval", "Faure", "Blanc",
    "Roux",   "Petit",   "Martin", "Durand",  "Leroy", "Moreau", "Simon",  "Dumas", "Fabre", "Girard",
    "Bonnet", "Lambert", "Garcia", "Bernard", "Vidal", "Serra",  "Mota",   "Pinto", "Ramos", "Lopes",
    "Santos", "Alves",   "Duarte", "Bravo",   "Marti", "Rojo",   "Fontes", "Vas",   "Rui",   "Cruz",
    "Hugo",   "Maia",    "Silva",  "Costa",   "Luna",  "Rey",    "Paz",    "Gil",   "Leon",  "Vega",
    "Soto",   "Mora",    "Lima",   "Rossi",   "Neri",  "Moro",   "Riva",   "Sala",  "Reis",  "Lobo",
};

// Nineteen of these 50 names have three letters. SpacedName treats them as short, so a name that
// starts with "Bob" or "Max" keeps both parts and its capitals.
constexpr std::array<std::string_view, 50> kEnglishFirst = {
    "Bob",   "Max",   "Hank", "Fizz",  "Zip",   "Sam",  "Tom",   "Jack", "Ben",   "Joe",   "Tim",  "Dan",   "Ned",
    "Rex",   "Ray",   "Gus",  "Lou",   "Moe",   "Ted",  "Ace",   "Buzz", "Chip",  "Dash",  "Duke", "Finn",  "Jazz",
    "Kit",   "Milo",  "Ozzy", "Pip",   "Rocky", "Skip", "Spike", "Tank", "Ziggy", "Bubba", "Cody", "Dusty", "Eddie",
    "Flash", "Goose", "Jojo", "Kenny", "Lucky", "Mack", "Nate",  "Otis", "Percy", "Rusty", "Toby",
};

// Four entries, "Zap", "Pow", "Pop" and "Bam", are short enough to force the spaced form whatever
// the first part is.
constexpr std::array<std::string_view, 50> kEnglishSecond = {
    "Zap",    "Boom",   "Chomp",  "Splat", "Clap",  "Bang",  "Pow",   "Whiz",   "Zoom",   "Crunch",
    "Munch",  "Gulp",   "Slurp",  "Bonk",  "Thud",  "Crash", "Pop",   "Snap",   "Wham",   "Bam",
    "Kaboom", "Whoosh", "Swoosh", "Zing",  "Ping",  "Ding",  "Bloop", "Blip",   "Squish", "Squash",
    "Plop",   "Flop",   "Honk",   "Beep",  "Boing", "Zonk",  "Klonk", "Wobble", "Jiggle", "Chirp",
    "Hiss",   "Growl",  "Roar",   "Oink",  "Quack", "Woof",  "Meow",  "Bark",   "Stomp",  "Smash",
};

// Plain ASCII letters, so the UTF-16 length that SpacedName tests equals the letter count. The
// many entries of two or three letters ("Le", "Vy", "Bui") make the full "first second" form
// common for this table.
constexpr std::array<std::string_view, 100> kVietnameseFirst = {
    "Nguyen", "Tran",  "Le",   "Pham",  "Vy",    "Hoang",  "Huynh", "Phan",  "Vu",   "Vo",    "Dang",  "Bui",
    "Do",     "Ho",    "Ngo",  "Duong", "Ly",    "Truong", "Dinh",  "Lam",   "Mai",  "Trinh", "Ha",    "Luong",
    "Cao",    "Ta",    "Chau", "Lu",    "Quach", "Thai",   "Kieu",  "Doan",  "Van",  "Tang",  "Khuc",  "Tieu",
    "La",     "Ton",   "Lai",  "Mac",   "Phung", "Nghiem", "Lo",    "Giang", "Au",   "Khong", "Quan",  "Thach",
    "Trieu",  "Tong",  "Diep", "Ung",   "Kha",   "Hua",    "Nong",  "Vuong", "Bach", "Dam",   "Cu",    "Bao",
    "Binh",   "Cuong", "Dung", "Duc",   "Hai",   "Hanh",   "Hieu",  "Hoa",   "Hung", "Huy",   "Khanh", "Khoa",
    "Kim",    "Lan",   "Linh", "Loc",   "Long",  "Nam",    "Nga",   "Ngoc",  "Nhi",  "Phat",  "Phong", "Phuc",
    "Quy",    "Sang",  "Son",  "Tam",   "Tan",   "Thao",   "Thinh", "Tho",   "Tien", "Toan",  "Trang", "Tri",
    "Trung",  "Tu",    "Tuan", "Tung",
};

// The last three entries repeat the first three, so "Thanh", "Quang" and "Minh" have two chances
// in a hundred each.
constexpr std::array<std::string_view, 100> kVietnameseSecond = {
    "Thanh", "Quang", "Minh",  "Anh",   "Hung", "Dung",   "Tuan",  "Long",  "Nam",    "Son",    "Hai",   "Huy",
    "Khoa",  "Duc",   "Phuc",  "Thang", "Vinh", "Hieu",   "Trung", "Tai",   "Tam",    "Tin",    "Nhan",  "Nghia",
    "Loc",   "Tho",   "Bao",   "Khang", "Kiet", "Dat",    "Dai",   "Hoang", "Hao",    "Hau",    "Luan",  "Manh",
    "Nhat",  "Phat",  "Phong", "Quoc",  "Sang", "Si",     "Tien",  "Toan",  "Trieu",  "Truong", "Uy",    "Viet",
    "Xuan",  "Yen",   "Lan",   "Linh",  "Mai",  "Ngoc",   "Nhung", "Oanh",  "Phuong", "Quynh",  "Thao",  "Thuy",
    "Trang", "Trinh", "Tuyet", "Uyen",  "Van",  "Vy",     "Ha",    "Hanh",  "Hoa",    "Hong",   "Huong", "Khanh",
    "Lien",  "Ly",    "Mien",  "Nga",   "Ngan", "Nguyet", "Nhi",   "Nhu",   "Giang",  "Diem",   "Dao",   "Chi",
    "Cuc",   "Cam",   "Binh",  "An",    "Ai",   "Hien",   "Hue",   "Kim",   "Thu",    "Tu",     "Thien", "Khoi",
    "Lam",   "Thanh", "Quang", "Minh",
};

// Beginnings of names, not whole ones: they are written to run straight into an ending from
// kCyrillicSecond, as "Влади" and "мир" give "Владимир". An entry added with a trailing space or
// as a full name would show up that way in the result.
constexpr std::array<std::string_view, 100> kCyrillicFirst = {
    "Алекс", "Влади", "Конста", "Дми",   "Серг",  "Андр",  "Ники",  "Евге",   "Мака",  "Ива",   "Пав",   "Ром",
    "Вик",   "Генна", "Бори",   "Миха",  "Арте",  "Оле",   "Тимо",  "Свято",  "Яро",   "Стани", "Григо", "Фёдо",
    "Леони", "Семё",  "Заха",   "Матве", "Ильи",  "Кирил", "Вячес", "Ростис", "Всево", "Мирос", "Богда", "Здрав",
    "Любо",  "Раду",  "Свет",   "Дани",  "Степа", "Анато", "Валер", "Васи",   "Вене",  "Вита",  "Гера",  "Глеб",
    "Дени",  "Его",   "Ефи",    "Жор",   "Кузь",  "Лавре", "Лука",  "Льво",   "Мар",   "Мст",   "Наза",  "Ники",
    "Оска",  "Пла",   "Проко",  "Раи",   "Сави",  "Сла",   "Таи",   "Тиму",   "Тро",   "Ули",   "Фили",  "Фро",
    "Хари",  "Эдуа",  "Эми",    "Юли",   "Яко",   "Ярос",  "Ада",   "Аки",    "Арка",  "Арсе",  "Бро",   "Вал",
    "Вас",   "Вла",   "Гаври",  "Гор",   "Дав",   "Ела",   "Еме",   "Ере",    "Заха",  "Игна",  "Ипо",   "Кли",
    "Кон",   "Лео",   "Плато",  "Мака",
};

// The last 26 entries repeat the first 26 in the same order, so an ending such as "мир" has two
// chances in a hundred and one such as "ка" has one.
constexpr std::array<std::string_view, 100> kCyrillicSecond = {
    "ндр",  "мир",  "нтин", "евич", "ов",  "ев",  "ин",   "ский", "ович", "ич",  "ий",  "ей",  "ан",  "ор",  "ур",
    "слав", "дим",  "рий",  "гей",  "тём", "лий", "сим",  "рат",  "тон",  "нис", "рон", "фан", "гор", "лан", "кир",
    "рик",  "вел",  "дор",  "бан",  "мен", "нат", "сан",  "тей",  "фей",  "хан", "шин", "яр",  "ета", "ина", "ора",
    "уша",  "ёна",  "ня",   "ля",   "ся",  "ша",  "ка",   "на",   "ра",   "та",  "ва",  "га",  "да",  "ма",  "па",
    "са",   "ча",   "жа",   "ба",   "за",  "ла",  "ес",   "ис",   "ус",   "ас",  "ос",  "ыш",  "ок",  "ик",  "ндр",
    "мир",  "нтин", "евич", "ов",   "ев",  "ин",  "ский", "ович", "ич",   "ий",  "ей",  "ан",  "ор",  "ур",  "слав",
    "дим",  "рий",  "гей",  "тём",  "лий", "сим", "рат",  "тон",  "нис",  "рон",
};

// Each entry is a complete two-character name. Together with the two characters from
// kChineseSecond it makes the four-character result, so an entry of another length would break
// that fixed length.
constexpr std::array<std::string_view, 100> kChineseFirst = {
    "张伟", "王芳", "李娜", "刘洋", "陈静", "杨勇", "赵磊", "黄敏", "周杰", "吴强", "徐丽", "孙涛", "胡军",
    "朱琳", "高峰", "林红", "何平", "郭亮", "马超", "罗刚", "梁伟", "宋芳", "郑娜", "谢洋", "韩静", "唐勇",
    "冯磊", "于敏", "董杰", "萧强", "程丽", "曹涛", "袁军", "邓琳", "许峰", "傅红", "沈平", "曾亮", "彭超",
    "吕刚", "苏伟", "卢芳", "蒋娜", "蔡洋", "贾静", "丁勇", "魏磊", "薛敏", "叶杰", "阎强", "余丽", "潘涛",
    "杜军", "戴琳", "夏峰", "钟红", "汪平", "田亮", "任超", "姜刚", "范伟", "方芳", "石娜", "姚洋", "谭静",
    "廖勇", "邹磊", "熊敏", "金杰", "陆强", "郝丽", "孔涛", "白军", "崔琳", "康峰", "毛红", "邱平", "秦亮",
    "江超", "史刚", "顾伟", "侯芳", "邵娜", "孟洋", "龙静", "万勇", "段磊", "雷敏", "钱杰", "汤强", "尹丽",
    "黎涛", "易军", "常琳", "武峰", "乔红", "贺平", "赖亮", "龚超", "文刚",
};

// A full grid of ten leading characters by ten closing ones, with no repeats, so each of the 100
// endings is equally likely when the draw is even.
constexpr std::array<std::string_view, 100> kChineseSecond = {
    "俊豪", "俊明", "俊涵", "俊怡", "俊然", "俊萱", "俊轩", "俊桐", "俊琪", "俊杰", "晓豪", "晓明", "晓涵",
    "晓怡", "晓然", "晓萱", "晓轩", "晓桐", "晓琪", "晓杰", "子豪", "子明", "子涵", "子怡", "子然", "子萱",
    "子轩", "子桐", "子琪", "子杰", "欣豪", "欣明", "欣涵", "欣怡", "欣然", "欣萱", "欣轩", "欣桐", "欣琪",
    "欣杰", "浩豪", "浩明", "浩涵", "浩怡", "浩然", "浩萱", "浩轩", "浩桐", "浩琪", "浩杰", "梓豪", "梓明",
    "梓涵", "梓怡", "梓然", "梓萱", "梓轩", "梓桐", "梓琪", "梓杰", "宇豪", "宇明", "宇涵", "宇怡", "宇然",
    "宇萱", "宇轩", "宇桐", "宇琪", "宇杰", "诗豪", "诗明", "诗涵", "诗怡", "诗然", "诗萱", "诗轩", "诗桐",
    "诗琪", "诗杰", "雨豪", "雨明", "雨涵", "雨怡", "雨然", "雨萱", "雨轩", "雨桐", "雨琪", "雨杰", "思豪",
    "思明", "思涵", "思怡", "思然", "思萱", "思轩", "思桐", "思琪", "思杰",
};

// Entries run from one character ("林") to three ("佐々木", "長谷川"), so unlike the Chinese and Korean
// names, the joined result has no fixed length.
constexpr std::array<std::string_view, 100> kJapaneseFirst = {
    "田中",   "鈴木", "林",   "佐藤", "高橋", "伊藤", "渡辺", "山本",   "中村", "小林", "加藤", "吉田", "山田",
    "佐々木", "山口", "松本", "井上", "木村", "清水", "山崎", "森",     "阿部", "池田", "橋本", "山下", "石川",
    "中島",   "前田", "藤田", "後藤", "小川", "岡田", "村上", "長谷川", "近藤", "石井", "斎藤", "坂本", "遠藤",
    "藤井",   "青木", "福田", "三浦", "西村", "藤原", "太田", "松田",   "原田", "岡本", "中野", "中川", "小野",
    "田村",   "竹内", "金子", "和田", "中山", "石田", "上田", "森田",   "小島", "柴田", "原",   "宮崎", "酒井",
    "工藤",   "横山", "宮本", "内田", "高木", "安藤", "島田", "谷口",   "大野", "丸山", "今井", "高田", "藤本",
    "武田",   "村田", "上野", "杉山", "増田", "小山", "大塚", "平野",   "菅原", "久保", "松井", "千葉", "岩崎",
    "桜井",   "木下", "野口", "松尾", "菊地", "野村", "新井", "渡部",   "東",
};

// "一郎" and "さくら" open the table and also close it or stand near its start, which doubles their
// chance. With one to three characters here and in kJapaneseFirst, a joined name has two to six.
constexpr std::array<std::string_view, 100> kJapaneseSecond = {
    "一郎", "美咲", "さくら", "翔太",   "健太",   "大輝",   "蓮",     "陽菜", "結衣", "葵",   "悠斗", "湊",
    "陽翔", "樹",   "大和",   "花子",   "太郎",   "次郎",   "愛",     "優",   "彩",   "翼",   "拓海", "颯太",
    "蒼",   "結菜", "凛",     "芽依",   "咲良",   "美羽",   "莉子",   "心春", "楓",   "紗希", "千尋", "真央",
    "奈々", "舞",   "明美",   "恵",     "直樹",   "浩",     "誠",     "隆",   "修",   "剛",   "勇気", "光",
    "亮",   "涼",   "ゆい",   "あおい", "ひなた", "はると", "ゆうと", "そら", "みお", "ゆな", "りん", "かいと",
    "和也", "達也", "拓也",   "哲也",   "雅人",   "健二",   "慎吾",   "康介", "智子", "由美", "裕子", "久美子",
    "洋子", "京子", "幸子",   "直美",   "香織",   "麻衣",   "彩花",   "美穂", "亜美", "沙織", "愛子", "優子",
    "純一", "俊介", "正樹",   "秀樹",   "隼人",   "海斗",   "悠真",   "陸",   "朝陽", "瑛太", "大翔", "琴音",
    "美月", "陽子", "一郎",   "さくら",
};

// Ten leading syllables, each combined with the same ten second syllables. An entry is therefore
// already two characters of the three-character name, and kKoreanSecond adds the last.
constexpr std::array<std::string_view, 100> kKoreanFirst = {
    "김준", "김현", "김민", "김수", "김우", "김지", "김서", "김하", "김도", "김예", "이준", "이현", "이민",
    "이수", "이우", "이지", "이서", "이하", "이도", "이예", "박준", "박현", "박민", "박수", "박우", "박지",
    "박서", "박하", "박도", "박예", "최준", "최현", "최민", "최수", "최우", "최지", "최서", "최하", "최도",
    "최예", "정준", "정현", "정민", "정수", "정우", "정지", "정서", "정하", "정도", "정예", "강준", "강현",
    "강민", "강수", "강우", "강지", "강서", "강하", "강도", "강예", "조준", "조현", "조민", "조수", "조우",
    "조지", "조서", "조하", "조도", "조예", "윤준", "윤현", "윤민", "윤수", "윤우", "윤지", "윤서", "윤하",
    "윤도", "윤예", "장준", "장현", "장민", "장수", "장우", "장지", "장서", "장하", "장도", "장예", "임준",
    "임현", "임민", "임수", "임우", "임지", "임서", "임하", "임도", "임예",
};

// One character per entry, which keeps the joined name at three. The last 24 entries repeat the
// second to the twenty-fifth, so those characters have double weight.
constexpr std::array<std::string_view, 100> kKoreanSecond = {
    "호", "哲", "英", "秀", "民", "俊", "賢", "浩", "成", "永", "光", "明", "東", "正", "在", "相", "鎭",
    "泰", "榮", "仁", "基", "勳", "植", "錫", "允", "京", "善", "玉", "美", "淑", "姬", "珍", "貞", "順",
    "愛", "蘭", "恩", "惠", "妍", "雅", "智", "慧", "宇", "宙", "炫", "燮", "赫", "範", "洙", "鍾", "奎",
    "煥", "國", "忠", "孝", "信", "德", "吉", "福", "壽", "海", "山", "川", "林", "星", "月", "日", "雲",
    "天", "春", "夏", "秋", "冬", "元", "文", "武", "哲", "英", "秀", "民", "俊", "賢", "浩", "成", "永",
    "光", "明", "東", "正", "在", "相", "鎭", "泰", "榮", "仁", "基", "勳", "植", "錫", "允",
};

// "عبد" is both the first and the last entry, which gives it two chances in 80. It is a prefix
// that the second table can complete: with "الله" it joins to "عبدالله".
constexpr std::array<std::string_view, 80> kArabicFirst = {
    "عبد",  "محمد",  "أحمد", "علي",   "عمر",  "خالد",  "يوسف",  "إبراهيم", "سعيد",  "حسين",  "مصطفى",  "محمود",
    "فهد",  "سلطان", "ناصر", "طارق",  "ماجد", "فيصل",  "عادل",  "كريم",    "سامي",  "هاني",  "وليد",   "زياد",
    "رامي", "باسم",  "جمال", "نبيل",  "ياسر", "مراد",  "أنس",   "بلال",    "حمزة",  "صالح",  "سليمان", "منصور",
    "راشد", "حمد",   "سالم", "مالك",  "نور",  "ليلى",  "فاطمة", "عائشة",   "مريم",  "سارة",  "هدى",    "ريم",
    "دانة", "لينا",  "رنا",  "سلمى",  "أمل",  "هند",   "زينب",  "خديجة",   "نادية", "سميرة", "جميلة",  "ياسمين",
    "رحمة", "شهد",   "غادة", "لمى",   "جنى",  "دعاء",  "آية",   "إيمان",   "منى",   "وفاء",  "حنان",   "سعاد",
    "بشرى", "رشا",   "عبير", "نجلاء", "هالة", "ميساء", "رياض",  "عبد",
};

// Holds both independent names and parts that complete a prefix, such as "الرحمن". The two draws
// do not depend on each other, so any entry can follow any first part.
constexpr std::array<std::string_view, 50> kArabicSecond = {
    "الله", "سعد",   "حسن",  "الرحمن", "العزيز", "الكريم", "علي",   "كمال", "نصر",  "فاروق", "الدين", "جابر", "زكي",
    "شريف", "عثمان", "قاسم", "منير",   "نعيم",   "هشام",   "وائل",  "يحيى", "أمين", "بكر",   "توفيق", "ثابت", "جلال",
    "حافظ", "خليل",  "ربيع", "رضا",    "زاهر",   "سمير",   "شاكر",  "صبري", "ضياء", "طه",    "ظافر",  "عارف", "غانم",
    "فؤاد", "لطفي",  "مجدي", "نادر",   "هادي",   "وسيم",   "ياسين", "إياد", "أيمن", "بدر",   "تميم",
};

// The last eight entries repeat names from the start of the table, giving each of them two chances
// in a hundred. Vowel and tone marks are separate code points, so the texts are longer in code
// units than they look; that has no effect here because the joined scheme does not test length.
constexpr std::array<std::string_view, 100> kThaiFirst = {
    "นัท",   "บีม",  "ตูน",   "ฟ้า",  "แพร",  "มิ้นท์",  "เจ",  "ต้น",  "บอส", "เบียร์", "กอล์ฟ", "โอ๊ต",   "ปอ",  "ปุ๊ก",   "แนน",
    "ฝน",   "ขวัญ", "พลอย", "แก้ม", "ปาล์ม", "อาร์ม", "เอก", "โจ้",  "ตั้ม",  "หนิง",  "น้ำ",   "ส้ม",    "กิ๊ฟ",  "จอย",  "ตาล",
    "เก่ง",  "ต่อ",  "บอย",  "เอ็ม", "เต้",   "ท็อป",  "ไอซ์", "ฟิล์ม", "มาย", "ออม",  "ปิ่น",   "ใบเตย", "ข้าว", "หมิว",  "จูน",
    "แอน",  "เบล", "ฟาง",  "นุ่น",  "แป้ง",  "ปู",    "หมี",  "เก้า", "ต่าย", "นก",   "ไก่",   "เป้",    "ตุ้ย",  "โอม",  "เฟิร์น",
    "ครีม",  "มุก",  "อิ๊งค์",  "นิว",  "ก้อย",  "แตง",  "เมย์", "พิม",  "บุ๋ม",  "เปิ้ล",  "ต้อม",  "หนุ่ม",   "โบ๊ท", "กัน",   "ภูมิ",
    "ปอนด์", "อั้ม",  "เฟรม", "เติ้ล", "โฟม",  "ตาว",  "จิ๊บ",  "แจน", "ใหม่", "ป๊อป",  "มด",   "ดิว",    "ปาย", "เอิร์ธ", "บิว",
    "ฝ้าย",  "กาย", "นัท",   "บีม",  "ตูน",   "ฟ้า",   "แพร", "ต้น",  "บอส", "พลอย",
};

// The last four entries repeat the first four, so these endings come up twice as often as an entry
// listed once.
constexpr std::array<std::string_view, 100> kThaiSecond = {
    "นี",    "โต",   "ชัย",      "พร",   "ศักดิ์", "วัฒน์",  "สุข",    "ดี",   "รัตน์",  "ทอง",  "แก้ว", "ใจ",   "ศรี",
    "กุล",   "พงษ์",  "ภพ",      "เดช",  "ฤทธิ์", "นนท์",  "ธร",    "วุฒิ",  "ชาติ",  "กานต์", "ภัทร", "ธิดา",  "พิมพ์",
    "ลักษณ์", "วดี",   "มณี",      "จันทร์", "นภา", "ปราณี", "รินทร์",  "สิริ",  "ธัญ",   "อร",   "กมล", "ภา",   "ญา",
    "ชญา",  "นันท์",  "ทิพย์",     "วรรณ", "ลดา", "พันธ์",  "เกียรติ", "ยศ",  "ภูมิ",   "เทพ",  "ธาร", "กร",   "สิทธิ์",
    "บุญ",   "มงคล", "ประเสริฐ", "สมบัติ", "ชาญ", "อนันต์", "วิทย์",   "เวช", "ผล",   "ฉัตร",  "ณัฐ",  "ปกรณ์", "พล",
    "รักษ์",  "สกุล",  "อุดม",     "เจริญ", "วงศ์", "ไชย",  "ปัญญา",  "นิล",  "เพชร", "ดาว",  "ฟ้า",  "น้ำ",   "ฝน",
    "เมฆ",  "ลม",   "ขวัญ",     "นุช",   "แพร", "ปุ๊ก",   "เล็ก",   "น้อย", "ใหญ่",  "หนู",   "จ๋า",  "จ้า",   "ซี",
    "บี",    "ตี้",    "ยู",       "โบ",   "ปิง",  "นี",    "โต",    "ชัย",  "พร",
};

// Holds the same 39 codes as kCharacterSets, so a code drawn from here finds a character set and
// does not fall back to "Latin". A code added to this table alone would get Latin names. Since the
// draw is by country, scripts are weighted by their number of countries: 12 of 39 lead to Arabic,
// 10 to English and 1 to Thai.
constexpr std::array<std::string_view, 39> kRandomCountryCodes = {
    "US", "GB", "CA", "AU", "NZ", "IE", "PH", "ZA", "NG", "IN", "RU", "BY", "BG",
    "UA", "RS", "MK", "KZ", "KG", "MN", "CN", "HK", "TW", "SG", "JP", "KR", "SA",
    "AE", "EG", "IQ", "SY", "JO", "LB", "OM", "QA", "KW", "DZ", "LY", "VN", "TH",
};

// One row of the lookup in GetCharacterSet. Both views point at string literals, which live as
// long as the program, so they can be handed to callers without copying.
struct CountrySet {
    // Must be in upper case: the lookup raises the caller's code to upper case but compares this
    // text as it stands.
    std::string_view code;
    // Must match, letter for letter, one of the names GenerateDisplayName tests for. A misspelt
    // set compiles and silently gives Latin names.
    std::string_view set;
};

// Codes are unique, so the order of the rows does not affect the result. Countries with
// Latin-style names need no row, because a code that is not found already gives "Latin".
constexpr std::array<CountrySet, 39> kCharacterSets = {{
    {"US", "English"},  {"GB", "English"},  {"CA", "English"},    {"AU", "English"},  {"NZ", "English"},
    {"IE", "English"},  {"PH", "English"},  {"ZA", "English"},    {"NG", "English"},  {"IN", "English"},
    {"RU", "Cyrillic"}, {"BY", "Cyrillic"}, {"BG", "Cyrillic"},   {"UA", "Cyrillic"}, {"RS", "Cyrillic"},
    {"MK", "Cyrillic"}, {"KZ", "Cyrillic"}, {"KG", "Cyrillic"},   {"MN", "Cyrillic"}, {"CN", "Chinese"},
    {"HK", "Chinese"},  {"TW", "Chinese"},  {"SG", "Chinese"},    {"JP", "Japanese"}, {"KR", "Korean"},
    {"SA", "Arabic"},   {"AE", "Arabic"},   {"EG", "Arabic"},     {"IQ", "Arabic"},   {"SY", "Arabic"},
    {"JO", "Arabic"},   {"LB", "Arabic"},   {"OM", "Arabic"},     {"QA", "Arabic"},   {"KW", "Arabic"},
    {"DZ", "Arabic"},   {"LY", "Arabic"},   {"VN", "Vietnamese"}, {"TH", "Thai"},
}};

// One row of the lookup by language name. Several languages may share a country, as Basque,
// Catalan and Spanish share "ES", so the table cannot be read backwards to get a language from a
// code.
struct LanguageCountry {
    // Compared exactly, including case: "French" matches and "french" does not. For a language
    // that LanguageName returns, the spelling must be the same in both places.
    std::string_view language;
    // Need not have a row in kCharacterSets. "FR" and "DE" have none and so lead to Latin names,
    // while "IN" for Hindi leads to the English set.
    std::string_view code;
};

// System language (by its name) to country code; every other language gives "US".
constexpr std::array<LanguageCountry, 41> kLanguageCountries = {{
    {"Afrikaans", "ZA"},
    {"Arabic", "SA"},
    {"Basque", "ES"},
    {"Catalan", "ES"},
    {"Spanish", "ES"},
    {"Belarusian", "BY"},
    {"Bulgarian", "BG"},
    {"Chinese", "CN"},
    {"ChineseSimplified", "CN"},
    {"ChineseTraditional", "TW"},
    {"Czech", "CZ"},
    {"Danish", "DK"},
    {"Dutch", "NL"},
    {"Estonian", "EE"},
    {"Faroese", "FO"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "GR"},
    {"Hebrew", "IL"},
    {"Hindi", "IN"},
    {"Icelandic", "IS"},
    {"Indonesian", "ID"},
    {"Italian", "IT"},
    {"Japanese", "JP"},
    {"Korean", "KR"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "PT"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"SerboCroatian", "RS"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Swedish", "SE"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "UA"},
    {"Vietnamese", "VN"},
}};

// Bridges the enum to the text keys of kLanguageCountries, so that both GetCountryCode overloads
// use one table. To support a further device language, add a case here and a row with the same
// spelling there; with only one of the two, the result stays "US".
std::string_view LanguageName(Engine::SystemLanguage pLanguage) {
    using L = Engine::SystemLanguage;
    // There is no default label, so a compiler that checks switches over enums can still report an
    // enumerator without a case.
    switch (pLanguage) {
    case L::Arabic: return "Arabic";
    case L::Chinese: return "Chinese";
    case L::Dutch: return "Dutch";
    // Has no row in kLanguageCountries on purpose of the lookup's fallback: the name is not found
    // there and the answer is "US".
    case L::English: return "English";
    case L::French: return "French";
    case L::German: return "German";
    case L::Indonesian: return "Indonesian";
    case L::Italian: return "Italian";
    case L::Japanese: return "Japanese";
    case L::Korean: return "Korean";
    case L::Polish: return "Polish";
    case L::Portuguese: return "Portuguese";
    case L::Russian: return "Russian";
    case L::Spanish: return "Spanish";
    case L::Thai: return "Thai";
    case L::Turkish: return "Turkish";
    case L::Vietnamese: return "Vietnamese";
    case L::Unknown: break;
    }
    // Also reached by a value that has no case above. The text matches no row of
    // kLanguageCountries, so the country becomes "US".
    return "Unknown";
}

// Takes the range from the array type, so the index follows the table's size without a separate
// constant. Each call advances the shared generator by one integer draw, which makes the number
// and order of calls part of a seeded run's result.
template <std::size_t N>
std::string_view Draw(const std::array<std::string_view, N>& pTable) {
    // The upper bound passed is the size itself, so this depends on Range leaving that bound out:
    // for 50 entries the valid indexes are 0 to 49.
    return pTable[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(N)))];
}

/// Two parts joined with no separator (scripts written without spaces between name parts).
template <std::size_t N1, std::size_t N2>
std::string JoinedName(const std::array<std::string_view, N1>& pFirst,
                       const std::array<std::string_view, N2>& pSecond) {
    // The two draws are separate statements to fix their order. Written as operands of one
    // expression, they could be evaluated in either order, and the same seed could then give
    // different names with different compilers.
    const std::string_view first = Draw(pFirst);
    const std::string_view second = Draw(pSecond);
    std::string name(first);
    name += second;
    return name;
}

/// The spaced scheme: short parts always give "first second"; otherwise one part alone or both spaced,
/// unchanged or in lower case, chosen by two float draws (style, then case).
template <std::size_t N1, std::size_t N2>
std::string SpacedName(const std::array<std::string_view, N1>& pFirst,
                       const std::array<std::string_view, N2>& pSecond) {
    // First part before second, in separate statements, for the same reason as in JoinedName: a
    // seeded run depends on this order.
    const std::string_view first = Draw(pFirst);
    const std::string_view second = Draw(pSecond);
    // One short part is enough, since "Max" or "Zap" alone would make a very brief name: "Max"
    // with "Boom" gives "Max Boom". This path returns before the float draws, so it uses two draws
    // where the other uses four, and whatever draws next from the shared generator starts from a
    // different point.
    if (Engine::Utf16::Length(first) <= 3 || Engine::Utf16::Length(second) <= 3) {
        std::string name(first);
        name += ' ';
        name += second;
        return name;
    }
    // Both floats are drawn before any branch, so each name with two long parts costs the same
    // four draws whichever form is chosen. Moving the case draw into a branch or above this line
    // would change the names of a seeded run.
    const float style = Engine::Random::value();
    // Exactly 0.5 counts as lower case.
    const bool keepCase = Engine::Random::value() > 0.5f;
    // One case decision serves both parts, so a two-part name is either "Hugo Costa" or "hugo
    // costa", not a mixture.
    const auto cased = [keepCase](std::string_view part) {
        return keepCase ? std::string(part) : Engine::Utf16::ToLowerInvariant(part);
    };
    // With values spread evenly from 0 to 1, the limits give the first part alone in 40% of cases,
    // the second alone in 40% and both in 20%. For "Hugo" and "Costa", a style of 0.3 gives
    // "Hugo", 0.5 gives "Costa", and 0.9 with a case draw of 0.2 gives "hugo costa".
    if (style < 0.4f)
        return cased(first);
    if (style < 0.8f)
        return cased(second);
    return cased(first) + " " + cased(second);
}

} // namespace

// Picks a generator by the character set of the country. The total cost is three draws for the
// joined scripts and three or five for the spaced ones: one float here, two integers for the
// parts, and two more floats when both parts are long.
std::string ZUtil::GenerateDisplayName(std::string_view countryCode) {
    // Drawn before the country is looked at, so the float is spent even for a country such as "FR"
    // that ends at the Latin generator either way. Skipping it there would shift every later draw.
    if (Engine::Random::value() < 0.11f)
        return GenerateLatinDisplayName();
    // The lookup makes no draw. The view it returns points at a literal, so it stays valid through
    // the comparisons below, which compare the text and not the address.
    const std::string_view set = GetCharacterSet(countryCode);
    if (set == "English")
        return GenerateEnglishDisplayName();
    if (set == "Cyrillic")
        return GenerateCyrillicDisplayName();
    if (set == "Chinese")
        return GenerateChineseDisplayName();
    if (set == "Japanese")
        return GenerateJapaneseDisplayName();
    if (set == "Korean")
        return GenerateKoreanDisplayName();
    if (set == "Arabic")
        return GenerateArabicDisplayName();
    if (set == "Vietnamese")
        return GenerateVietnameseDisplayName();
    if (set == "Thai")
        return GenerateThailandDisplayName();
    // Takes the "Latin" set and would also take a set name that has no branch above.
    return GenerateLatinDisplayName();
}

// An empty code and an unknown code are different cases: the first gives "English", the second
// "Latin". Case does not matter, so "jp" and "JP" both give "Japanese". The result does not refer
// to the argument, so the caller may discard its text.
std::string_view ZUtil::GetCharacterSet(std::string_view countryCode) {
    if (countryCode.empty())
        return "English";
    // A local copy that ends with this call, which is why the loop returns the view from the table
    // and nothing that points into this string.
    const std::string upper = Engine::Utf16::ToUpperInvariant(countryCode);
    for (const CountrySet& entry : kCharacterSets) {
        if (entry.code == upper)
            return entry.set;
    }
    // Covers real countries without a row, such as "FR", as well as texts that are no two-letter
    // code: "usa" becomes "USA" and matches nothing.
    return "Latin";
}

// The view points at a literal and needs no copy. The code can be passed straight to
// GenerateDisplayName, which makes its own draws after this one.
std::string_view ZUtil::GetRandomCountryCode() { return Draw(kRandomCountryCodes); }

// Compares the text as given, with no change of case, unlike GetCharacterSet. The returned view
// belongs to the table and not to the argument.
std::string_view ZUtil::GetCountryCode(std::string_view language) {
    for (const LanguageCountry& entry : kLanguageCountries) {
        if (entry.language == language)
            return entry.code;
    }
    // The normal answer for "English", which has no row, and also the answer for "Unknown" and for
    // an empty text.
    return "US";
}

// LanguageName returns a text view, so the inner call selects the text overload and does not call
// itself. For example, Korean becomes "Korean" and then "KR", and Unknown ends as "US".
std::string_view ZUtil::GetCountryCode(Engine::SystemLanguage language) {
    return GetCountryCode(LanguageName(language));
}

// Serves two routes in GenerateDisplayName: the early float below 0.11 for any country, and the
// fallback for countries without a character set of their own.
std::string ZUtil::GenerateLatinDisplayName() { return SpacedName(kLatinFirst, kLatinSecond); }

// 31 of the 50 first parts and 46 of the 50 second parts are longer than three letters, so 31 x 46
// = 1426 of the 2500 pairs reach the style draws. The other 1074, about 43%, come out as "Bob Zap"
// does, with both parts and their capitals.
std::string ZUtil::GenerateEnglishDisplayName() { return SpacedName(kEnglishFirst, kEnglishSecond); }

// "Nguyen" with "Anh" gives "Nguyen Anh" without further draws, because "Anh" has three letters.
// "Nguyen" with "Thanh" goes on to the style and case draws and can end as "thanh".
std::string ZUtil::GenerateVietnameseDisplayName() { return SpacedName(kVietnameseFirst, kVietnameseSecond); }

std::string ZUtil::GenerateCyrillicDisplayName() { return JoinedName(kCyrillicFirst, kCyrillicSecond); }

// Two characters from each table, so "张伟" with "俊豪" gives "张伟俊豪".
std::string ZUtil::GenerateChineseDisplayName() { return JoinedName(kChineseFirst, kChineseSecond); }

std::string ZUtil::GenerateJapaneseDisplayName() { return JoinedName(kJapaneseFirst, kJapaneseSecond); }

// The order of the tables matters: the two-syllable part comes first and the single closing
// character second, as "김준" and "호" give "김준호".
std::string ZUtil::GenerateKoreanDisplayName() { return JoinedName(kKoreanFirst, kKoreanSecond); }

// The parts are stored and joined in logical order, first part first; showing them from right to
// left is left to whatever displays the text.
std::string ZUtil::GenerateArabicDisplayName() { return JoinedName(kArabicFirst, kArabicSecond); }

std::string ZUtil::GenerateThailandDisplayName() { return JoinedName(kThaiFirst, kThaiSecond); }

} // namespace Zandu
