-- A demo register of 100 000 counterparty-like rows with a deleted marker
-- and a change time: the browse window's sample and its benchmark. Filled
-- only while empty, so a second load keeps the users' changes.
CREATE TABLE IF NOT EXISTS demo_rejestr (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  kod VARCHAR(20) NOT NULL DEFAULT '',
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  miasto VARCHAR(40) NOT NULL DEFAULT '',
  nip VARCHAR(13) NOT NULL DEFAULT '',
  kwota DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  usuniety TINYINT NOT NULL DEFAULT 0,
  zmiana TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (idn),
  KEY ix_demo_rejestr_zmiana (zmiana),
  KEY ix_demo_rejestr_nazwa (nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

INSERT INTO demo_rejestr (idn, GUID, kod, nazwa, miasto, nip, kwota, data, zmiana)
SELECT s.seq,
       CONCAT('{', UPPER(UUID()), '}'),
       CONCAT('K', LPAD(s.seq, 6, '0')),
       CONCAT(ELT(1 + s.seq % 6, 'Hurtownia ', 'Sklep ', 'Zakład ', 'Przedsiębiorstwo ', 'Spółdzielnia ', 'Biuro '),
              ELT(1 + (s.seq DIV 6) % 8, 'Łan', 'Żuraw', 'Ćma', 'Sęk', 'Świt', 'Brzoza', 'Orzeł', 'Zorza'),
              ' ', s.seq),
       ELT(1 + s.seq % 8, 'Warszawa', 'Kraków', 'Łódź', 'Wrocław', 'Poznań', 'Gdańsk', 'Szczecin', 'Bielsko-Biała'),
       LPAD(s.seq * 7919 % 10000000000, 10, '0'),
       (s.seq * 37 % 1000000) / 100,
       DATE('2026-01-01') - INTERVAL (s.seq % 365) DAY,
       '2026-01-01 08:00:00'
FROM seq_1_to_100000 s
WHERE NOT EXISTS (SELECT 1 FROM demo_rejestr);

-- The demo register's report menu: a group with two reports and one report
-- of its own scenario.
INSERT IGNORE INTO rep_scenariusze (idn, GUID, nazwa, opis) VALUES
  (1, '{6B0E7D3A-1F00-4C8E-9A10-000000000001}', 'Zestawienie kontrahentów', 'Lista kontrahentów z kwotami');
INSERT IGNORE INTO sys_menu (idn, GUID, parentGUID, miejsceguid, caption, scenario, lp) VALUES
  (1, '{6B0E7D3A-1F00-4C8E-9A20-000000000001}', '', '{6B0E7D3A-1F00-4C8E-9A00-000000000001}', 'Zestawienia', '', 1),
  (2, '{6B0E7D3A-1F00-4C8E-9A20-000000000002}', '{6B0E7D3A-1F00-4C8E-9A20-000000000001}',
      '{6B0E7D3A-1F00-4C8E-9A00-000000000001}', 'Lista', '{6B0E7D3A-1F00-4C8E-9A10-000000000001}', 1),
  (3, '{6B0E7D3A-1F00-4C8E-9A20-000000000003}', '{6B0E7D3A-1F00-4C8E-9A20-000000000001}',
      '{6B0E7D3A-1F00-4C8E-9A00-000000000001}', 'Kwoty według miast', '', 2);
