-- The demo firm's bank account beside its main cash desk.
INSERT IGNORE INTO banki (Idn, NazwaKonta, NazwaBanku, Konto, KontoFK, Waluta, RodzajDowodu)
  VALUES (1, 'Rachunek bieżący', 'Bank Spółdzielczy', '12 3456 7890 1234 5678 9012 3456', '130-01', 0, 'WB');
