CREATE OR REPLACE FUNCTION _jpk_naglowek(p_kod VARCHAR(20), p_wersja VARCHAR(10), p_wariant INT, p_od DATE, p_do DATE,
                                         p_waluta VARCHAR(3), p_kod_us VARCHAR(4)) RETURNS TEXT CHARSET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- Naglowek of a control file: the form's code with its system code
  -- ("JPK_MAG (1)") and schema version, the variant, the purpose 1, the
  -- time it was made (the server's, to the second), the period and, when
  -- p_waluta is given, the default currency; the tax office's code last.
BEGIN
  RETURN CONCAT('<Naglowek><KodFormularza kodSystemowy="', p_kod, ' (', p_wariant, ')" wersjaSchemy="', p_wersja, '">',
                p_kod, '</KodFormularza><WariantFormularza>', p_wariant, '</WariantFormularza>',
                '<CelZlozenia>1</CelZlozenia><DataWytworzeniaJPK>', DATE_FORMAT(NOW(), '%Y-%m-%dT%H:%i:%s'),
                '</DataWytworzeniaJPK><DataOd>', DATE_FORMAT(p_od, '%Y-%m-%d'), '</DataOd><DataDo>',
                DATE_FORMAT(p_do, '%Y-%m-%d'), '</DataDo>',
                _jpk_gdy(NOT (IFNULL(p_waluta, '') = ''), CONCAT('<DomyslnyKodWaluty>', p_waluta, '</DomyslnyKodWaluty>')),
                '<KodUrzedu>', p_kod_us, '</KodUrzedu></Naglowek>');
END
