-- The stock rows' quantities beside their card's key: the goods register's
-- views of goods in stock (or ordered) ask per card whether one of its rows
-- holds a quantity, and the view of goods not in stock sums each card's
-- rows; both read this index alone instead of jumping from the card's
-- entry of the unique key to every stock row it names.
ALTER TABLE TowrPo ADD INDEX IF NOT EXISTS ix_towrpo_stan (IdnTowr, ilosc, zamowiono);
