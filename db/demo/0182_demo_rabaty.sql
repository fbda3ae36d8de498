-- The demo firm's counterparty discount classes and the discounts of each
-- on the goods classes A and B (the program adds the rest of the table).
INSERT IGNORE INTO klasyrabatowe (idn, nazwa, typ, opis) VALUES
  (11, 'Hurtownie', 'K', 'Odbiorcy hurtowi'),
  (12, 'Sieci handlowe', 'K', 'Sieci sklepów'),
  (13, 'Detal', 'K', 'Klienci detaliczni');
INSERT IGNORE INTO tabrabat (klasarabattowar, klasarabatkontrah, procent, cennik, waznosc) VALUES
  (1, 11, 5, 1, MAKEDATE(YEAR(CURDATE()) + 2, 1) - INTERVAL 1 DAY), (2, 11, 8, 1, MAKEDATE(YEAR(CURDATE()) + 2, 1) - INTERVAL 1 DAY),
  (1, 12, 3, 1, MAKEDATE(YEAR(CURDATE()) + 2, 1) - INTERVAL 1 DAY), (2, 12, 6, 1, MAKEDATE(YEAR(CURDATE()) + 2, 1) - INTERVAL 1 DAY),
  (1, 13, 0, 1, MAKEDATE(YEAR(CURDATE()) + 2, 1) - INTERVAL 1 DAY), (2, 13, 2, 1, MAKEDATE(YEAR(CURDATE()) + 2, 1) - INTERVAL 1 DAY);

-- Price components: a margin on the purchase price, a mark-up on the sum
-- and a transport charge.
INSERT IGNORE INTO skladniki_dict (idn, nazwa, typ) VALUES
  (1, 'Marża podstawowa', 0), (2, 'Narzut na sumę', 1), (3, 'Koszt transportu', 2);
