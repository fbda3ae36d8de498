CREATE OR REPLACE PROCEDURE _ceny_brak_kursu(p_waluta INT, p_data DATE)
  READS SQL DATA SQL SECURITY INVOKER
  -- Refuses a price that needs a rate the database does not have, naming the
  -- currency and the day, with the text the client's price road shows.
BEGIN
  DECLARE v_text VARCHAR(200) DEFAULT CONCAT('Brak kursu waluty ',
    IFNULL((SELECT NULLIF(Symbol, '') FROM waluty WHERE IDN = p_waluta), CONCAT('nr ', p_waluta)),
    ' na dzień ', DATE_FORMAT(p_data, '%Y-%m-%d'), ': cena nie zostanie ustalona.');
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
END
