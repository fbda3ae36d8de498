INSERT INTO wersja (id, wersja, data_zmiany) VALUES (1, '0.1.0', NOW())
  ON DUPLICATE KEY UPDATE wersja = VALUES(wersja), data_zmiany = VALUES(data_zmiany);
